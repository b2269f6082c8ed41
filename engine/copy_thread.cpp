// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/copy_thread.h"

#include "engine/decimal_text.h"
#include "engine/numbered_name.h"
#include "engine/report_text.h"
#include "engine/system_error_text.h"
#include "engine/target_path.h"
#include "platform/create_folder.h"
#include "platform/identical_file.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/stale_temporaries.h"
#include "platform/target_folder.h"
#include "platform/thread_start.h"
#include "platform/translated_text.h"

#include <new>
#include <utility>

namespace {

// Numbered names tried for a file kept beside others of its name, so that a folder full of
// them ends the search with an error rather than after ever longer work.
constexpr int kNumberedNameAttempts = 999;

std::u16string_view EntryFileName(std::u16string_view entry) {
    const std::size_t separator = entry.rfind(platform::kNativeSeparator);
    return separator == std::u16string_view::npos ? entry : entry.substr(separator + 1);
}

} // namespace

CCopyThread* CCopyThread::CreateSuspended() {
    auto* thread = new (std::nothrow) CCopyThread;
    if (thread == nullptr)
        return nullptr;
    if (!platform::StartDetachedThread(&CCopyThread::ThreadMain, thread)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

void CCopyThread::SetJob(std::u16string_view sourceRoot, std::u16string_view outputFolder,
                         std::u16string_view datePattern,
                         const std::vector<std::u16string>& entries, bool bCopy, bool bOverwrite,
                         bool bDateTaken, bool bKeepBoth) {
    m_strSourceRoot = sourceRoot;
    m_strOutputFolder = outputFolder;
    m_strDatePattern = datePattern;
    m_arrEntries = entries;
    m_bCopy = bCopy;
    m_bOverwrite = bOverwrite;
    m_bDateTaken = bDateTaken;
    m_bKeepBoth = bKeepBoth;
}

void CCopyThread::ResumeThread() {
    m_resumed.CountDown();
}

void CCopyThread::ThreadMain(void* self) {
    auto* thread = static_cast<CCopyThread*>(self);
    thread->m_resumed.Wait();
    thread->Run();
    // The finished report was the last word to the window; nothing of it is touched now.
    delete thread;
}

bool CCopyThread::IsStopSet() const {
    return m_hStopEvent != nullptr && m_hStopEvent->IsSet();
}

void CCopyThread::Run() {
    int failureCount = 0;
    // A relative output folder would put files below whatever the current folder is.
    const bool bOutputRooted = platform::IsFullyQualified(m_strOutputFolder);
    if (m_bOverwrite)
        RecordSourceFiles();
    if (m_bDateTaken)
        m_arrPlannedDates = PlanDatesTaken(m_strSourceRoot, m_arrEntries, m_hStopEvent);
    for (std::size_t i = 0; i < m_arrEntries.size(); ++i) {
        if (IsStopSet()) {
            m_pReportWnd->SendCopyFinished(1, failureCount);
            return;
        }
        m_nCurrent = static_cast<int>(i);
        if (!CatalogueEntry(m_nCurrent, bOutputRooted))
            ++failureCount;
    }
    m_pReportWnd->SendCopyFinished(0, failureCount);
}

bool CCopyThread::CatalogueEntry(int index, bool bOutputRooted) {
    const std::u16string& entry = m_arrEntries[static_cast<std::size_t>(index)];
    const std::u16string_view fileName = EntryFileName(entry);
    SendReport(REPORT_START, index, fileName);

    const std::u16string source = platform::JoinPath(m_strSourceRoot, entry);
    std::int64_t modifiedAt = 0;
    // A file that has gone since the list was made, or was replaced by a link or anything else
    // that is not a regular file, fails here, before a folder is made for it.
    if (!m_fileTimes.ReadModificationTime(source, modifiedAt)) {
        SendFailure(index, FailedStep::Copy);
        return false;
    }
    const EntryTarget destination =
        EntryTargetOf(m_bDateTaken ? &m_arrPlannedDates[static_cast<std::size_t>(index)] : nullptr,
                      modifiedAt, m_strDatePattern);
    const std::u16string targetFolder =
        platform::JoinPath(m_strOutputFolder, destination.subfolder);
    if (!MakeTargetFolder(index, targetFolder, bOutputRooted))
        return false;

    const std::optional<platform::FileIdentity>& folder = EnterTargetFolder(targetFolder);
    // Named before the placing, so that nothing comes between a failure and its error code.
    const std::u16string target = platform::JoinPath(targetFolder, fileName);
    std::u16string placedName;
    const FileOutcome outcome = PlaceFile(source, targetFolder, fileName, folder, placedName);
    switch (outcome) {
    case FileOutcome::Failed:
    case FileOutcome::None:
        SendFailure(index, FailedStep::Copy, &target);
        return false;
    case FileOutcome::AlreadyThere:
        SendPlaced(index, outcome, AlreadyThereRowText(destination.subfolder), targetFolder,
                   placedName);
        return true;
    case FileOutcome::Copied:
    case FileOutcome::Moved:
        break;
    }
    SendPlaced(index, outcome,
               placedName == fileName ? DoneRowText(destination)
                                      : KeptAsRowText(destination.subfolder, placedName),
               targetFolder, placedName);
    return true;
}

FileOutcome CCopyThread::PlaceFile(const std::u16string& source, const std::u16string& targetFolder,
                                   std::u16string_view fileName,
                                   const std::optional<platform::FileIdentity>& folder,
                                   std::u16string& placedName) {
    const FileOutcome placed = m_bCopy ? FileOutcome::Copied : FileOutcome::Moved;
    placedName = fileName;
    std::u16string target = platform::JoinPath(targetFolder, fileName);
    if (m_bOverwrite) {
        // Writing the same bytes again would gain nothing and, with Move, keep the card full.
        if (platform::PathExists(target)) {
            const std::optional<bool> bThere = IsAlreadyThere(source, target);
            if (!bThere)
                return FileOutcome::Failed;
            if (*bThere)
                return FileOutcome::AlreadyThere;
        }
        platform::ExistingTarget existing = platform::ExistingTarget::Fail;
        if (!CheckOverwrite(target, folder, fileName, existing))
            return FileOutcome::Failed;
        if (!CopyOrMove(source, target, fileName, existing))
            return FileOutcome::Failed;
        RecordPlaced(target, folder, fileName);
        return placed;
    }
    for (int number = 0;; ++number) {
        if (number > 0) {
            placedName = NumberedName(fileName, number);
            target = platform::JoinPath(targetFolder, placedName);
        }
        // The publish refuses a name taken meanwhile, so two jobs never claim one name.
        if (CopyOrMove(source, target, placedName, platform::ExistingTarget::Fail))
            return placed;
        const int code = platform::GetLastErrorCode();
        if (!platform::IsTargetExistsError(code))
            return FileOutcome::Failed;
        const std::optional<bool> bThere = IsAlreadyThere(source, target);
        if (!bThere)
            return FileOutcome::Failed;
        if (*bThere)
            return FileOutcome::AlreadyThere;
        platform::SetLastErrorCode(code);
        if (!m_bKeepBoth)
            return FileOutcome::Failed;
        if (number == kNumberedNameAttempts) {
            platform::SetLastErrorCode(platform::kErrorNoFreeName);
            return FileOutcome::Failed;
        }
    }
}

bool CCopyThread::CopyOrMove(const std::u16string& source, const std::u16string& target,
                             std::u16string_view name, platform::ExistingTarget existing) {
    m_nReportedPercent = kNoPercentReported;
    return m_bCopy ? platform::CopyFileIntoFolder(source, m_targetFolder, name,
                                                  CopyProgressCallback, this, existing)
                   : platform::MoveFileWithProgress(source, target, CopyProgressCallback, this,
                                                    existing);
}

std::optional<bool> CCopyThread::IsAlreadyThere(const std::u16string& source,
                                                const std::u16string& target) const {
    platform::TargetMatch match = platform::TargetMatch::Different;
    if (!platform::MatchExistingTarget(
            source, target,
            m_bCopy ? platform::IdenticalSource::Keep : platform::IdenticalSource::Delete, match))
        return std::nullopt;
    return match != platform::TargetMatch::Different;
}

bool CCopyThread::MakeTargetFolder(int index, const std::u16string& folder, bool bOutputRooted) {
    // Most folders are there already: the one held, or one that holds at the first try.
    if (m_bCopy &&
        (m_targetFolder.IsStillAt(folder) || (bOutputRooted && m_targetFolder.Open(folder))))
        return true;
    // A relative folder always goes to the creation, which refuses it.
    if ((!bOutputRooted || !platform::PathExists(folder)) &&
        platform::CreateFolderTree(folder) != 0) {
        SendFailure(index, FailedStep::CreateFolder);
        return false;
    }
    // A file of the folder's name fails here as the copy into it would.
    if (m_bCopy && !m_targetFolder.Open(folder)) {
        SendFailure(index, FailedStep::Copy);
        return false;
    }
    return true;
}

void CCopyThread::RecordSourceFiles() {
    std::u16string folder;
    std::optional<platform::FileIdentity> folderIdentity;
    for (const std::u16string& entry : m_arrEntries) {
        const std::u16string source = platform::JoinPath(m_strSourceRoot, entry);
        platform::FileIdentity file;
        // What cannot be read now fails at its own turn.
        if (!platform::GetFileIdentity(source, file))
            continue;
        // The entries come folder by folder, so each folder is read once.
        if (std::u16string sourceFolder = platform::StripFinalComponent(source);
            sourceFolder != folder) {
            folder = std::move(sourceFolder);
            platform::FileIdentity identity;
            folderIdentity = platform::GetFileIdentity(folder, identity)
                                 ? std::optional<platform::FileIdentity>(identity)
                                 : std::nullopt;
        }
        m_sourceFiles.Add(file, folderIdentity, EntryFileName(entry));
    }
}

const std::optional<platform::FileIdentity>&
CCopyThread::EnterTargetFolder(const std::u16string& folder) {
    const auto [known, bFirstTime] = m_mapTargetFolders.try_emplace(folder);
    if (bFirstTime) {
        // What copies killed half-way left here goes before this job writes beside it.
        if (m_bCopy)
            m_targetFolder.RemoveStaleTemporaries();
        else
            platform::RemoveStaleTemporaries(folder);
        platform::FileIdentity identity;
        if (m_bOverwrite && platform::GetFileIdentity(folder, identity))
            known->second = identity;
    }
    return known->second;
}

bool CCopyThread::CheckOverwrite(std::u16string_view target,
                                 const std::optional<platform::FileIdentity>& folder,
                                 std::u16string_view fileName,
                                 platform::ExistingTarget& existing) const {
    existing = platform::ExistingTarget::Replace;
    platform::FileIdentity standing;
    if (!platform::GetFileIdentity(target, standing))
        return true; // nothing stands there to be replaced
    // A placed file is refused as any existing target is without Overwrite.
    if (m_placedFiles.Contains(standing, folder, fileName)) {
        existing = platform::ExistingTarget::Fail;
        return true;
    }
    if (m_sourceFiles.Contains(standing, folder, fileName)) {
        platform::SetLastErrorCode(platform::kErrorTargetIsSource);
        return false;
    }
    return true;
}

void CCopyThread::RecordPlaced(std::u16string_view target,
                               const std::optional<platform::FileIdentity>& folder,
                               std::u16string_view fileName) {
    platform::FileIdentity placed;
    if (platform::GetFileIdentity(target, placed))
        m_placedFiles.Add(placed, folder, fileName);
}

platform::ProgressAction CCopyThread::CopyProgressCallback(std::int64_t totalBytes,
                                                           std::int64_t transferredBytes,
                                                           void* context) {
    auto* thread = static_cast<CCopyThread*>(context);
    if (thread->IsStopSet())
        return platform::ProgressAction::Cancel;
    // An empty file is complete as soon as it is called for.
    const std::int64_t percent = totalBytes > 0 ? transferredBytes * 100 / totalBytes : 100;
    // A block that leaves the percentage as it was would show the window nothing new.
    if (percent == thread->m_nReportedPercent)
        return platform::ProgressAction::Continue;
    thread->m_nReportedPercent = percent;
    const std::u16string& entry =
        thread->m_arrEntries[static_cast<std::size_t>(thread->m_nCurrent)];
    std::u16string text;
    text.reserve(entry.size() + 8);
    text.append(entry);
    text.append(u" - ");
    AppendDecimal(text, percent);
    text.push_back(u'%');
    thread->SendReport(REPORT_PROGRESS, thread->m_nCurrent, text, transferredBytes, totalBytes);
    return platform::ProgressAction::Continue;
}

void CCopyThread::SendReport(int kind, int index, std::u16string_view text, std::int64_t bytesDone,
                             std::int64_t fileBytes) {
    CopyReport report;
    report.nIndex = index;
    SetReportText(report, text);
    report.nBytesDone = bytesDone;
    report.nFileBytes = fileBytes;
    m_pReportWnd->SendCopyReport(kind, report);
}

void CCopyThread::SendFailure(int index, FailedStep step, const std::u16string* target) {
    // The error is taken before anything else, the translation included, can touch the last
    // error.
    CopyReport report;
    report.nIndex = index;
    report.nErrorCode = platform::GetLastErrorCode();
    const std::u16string error = GetSystemErrorText();
    const std::u16string pattern =
        step == FailedStep::CreateFolder
            ? platform::TranslateText("Engine", "Error creating subfolder: %1")
            : platform::TranslateText("Engine", "Copy Error: %1");
    SetReportText(report, platform::FillText(pattern, {error}));
    report.pTarget = target;
    report.outcome = FileOutcome::Failed;
    m_pReportWnd->SendCopyReport(REPORT_FAILED, report);
}

void CCopyThread::SendPlaced(int index, FileOutcome outcome, std::u16string_view text,
                             const std::u16string& targetFolder, std::u16string_view placedName) {
    const std::u16string target = platform::JoinPath(targetFolder, placedName);
    CopyReport report;
    report.nIndex = index;
    SetReportText(report, text);
    report.outcome = outcome;
    SetReportTargetName(report, placedName);
    report.pTarget = &target;
    m_pReportWnd->SendCopyReport(
        outcome == FileOutcome::AlreadyThere ? REPORT_ALREADY_THERE : REPORT_DONE, report);
}
