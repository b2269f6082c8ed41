// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/copy_report.h"
#include "engine/date_taken_plan.h"
#include "engine/known_files.h"
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/file_time_reader.h"
#include "platform/latch.h"
#include "platform/stop_event.h"
#include "platform/target_folder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The worker of one cataloguing job. Created suspended on a thread of its own; ResumeThread
// lets it run, and it deletes itself when its job has ended.
class CCopyThread {
public:
    // Starts the thread, which waits for ResumeThread; nullptr when no thread can be started.
    static CCopyThread* CreateSuspended();

    void SetJob(std::u16string_view sourceRoot, std::u16string_view outputFolder,
                std::u16string_view datePattern, const std::vector<std::u16string>& entries,
                bool bCopy, bool bOverwrite, bool bDateTaken, bool bKeepBoth = false);
    void ResumeThread();

    // Set by the window after SetJob, before ResumeThread; borrowed. m_hStopEvent keeps its
    // handle name but points to the window's stop event; m_pReportWnd points to the window's
    // report target.
    const platform::StopEvent* m_hStopEvent = nullptr;
    CopyReportWindow* m_pReportWnd = nullptr;

private:
    CCopyThread() = default;
    ~CCopyThread() = default;

    static void ThreadMain(void* self);
    void Run();
    // Catalogues one entry and sends its reports; false when it failed.
    bool CatalogueEntry(int index, bool bOutputRooted);
    // Puts the file into the target folder under its name, or with Keep both under the first
    // free numbered one, which comes back in placedName; a file whose bytes stand there already
    // is left as it is (and with Move its source goes). Failed leaves the last error set.
    FileOutcome PlaceFile(const std::u16string& source, const std::u16string& targetFolder,
                          std::u16string_view fileName,
                          const std::optional<platform::FileIdentity>& folder,
                          std::u16string& placedName);
    // One attempt under the name, refusing or replacing what stands there as existing says.
    bool CopyOrMove(const std::u16string& source, const std::u16string& target,
                    std::u16string_view name, platform::ExistingTarget existing);
    // Whether the file standing at the target holds the source's bytes (with Move, the source
    // then gone); nullopt, with the last error set, when the source could not be read or
    // deleted.
    std::optional<bool> IsAlreadyThere(const std::u16string& source,
                                       const std::u16string& target) const;
    // Makes the target folder where it is missing; a copy holds it too, from one file to the
    // next while the path still names it (a move goes by path, and holds nothing). False, with
    // the entry's failure sent, when there is no folder to go into.
    bool MakeTargetFolder(int index, const std::u16string& folder, bool bOutputRooted);
    void RecordSourceFiles();
    // Called before the first copy or move into the folder, once it is held; gives the
    // folder's identity where Overwrite needs it.
    const std::optional<platform::FileIdentity>& EnterTargetFolder(const std::u16string& folder);
    // With Overwrite: how the file standing at the target may be met. False, with the last
    // error set, when it is a source of this job and must be left alone.
    bool CheckOverwrite(std::u16string_view target,
                        const std::optional<platform::FileIdentity>& folder,
                        std::u16string_view fileName, platform::ExistingTarget& existing) const;
    void RecordPlaced(std::u16string_view target,
                      const std::optional<platform::FileIdentity>& folder,
                      std::u16string_view fileName);
    bool IsStopSet() const;
    static platform::ProgressAction
    CopyProgressCallback(std::int64_t totalBytes, std::int64_t transferredBytes, void* context);
    // The byte counts go with progress reports alone.
    void SendReport(int kind, int index, std::u16string_view text, std::int64_t bytesDone = 0,
                    std::int64_t fileBytes = 0);
    // The step of an entry that failed, which names the failure in its row; the target where
    // it is known.
    enum class FailedStep { Copy, CreateFolder };
    void SendFailure(int index, FailedStep step, const std::u16string* target = nullptr);
    // The report that ends a file's turn well, the name it was placed under in the folder.
    void SendPlaced(int index, FileOutcome outcome, std::u16string_view text,
                    const std::u16string& targetFolder, std::u16string_view placedName);

    std::u16string m_strSourceRoot;
    std::u16string m_strOutputFolder;
    std::u16string m_strDatePattern;
    std::vector<std::u16string> m_arrEntries;
    // By dates taken: where each entry goes, planned before the first one.
    std::vector<PlannedDate> m_arrPlannedDates;
    int m_nCurrent = 0;
    // The percentage of the current file's last progress report, or none yet.
    static constexpr std::int64_t kNoPercentReported = -1;
    std::int64_t m_nReportedPercent = kNoPercentReported;
    bool m_bCopy = true;
    bool m_bOverwrite = false;
    bool m_bDateTaken = false;
    bool m_bKeepBoth = false;
    // Overwriting replaces what was there before the job, never a file this job has put in
    // place (two files of one name from two folders would otherwise leave one of them nowhere
    // after a move) nor one of its sources (an output inside the source tree would otherwise
    // replace a later entry's photo before its turn). Kept only with Overwrite: without it
    // every existing target is refused anyway, so a plain job reads no identity at all.
    KnownFiles m_placedFiles;
    KnownFiles m_sourceFiles;
    // The folders this job writes into, with their identities when Overwrite needs them.
    std::unordered_map<std::u16string, std::optional<platform::FileIdentity>> m_mapTargetFolders;
    platform::FileTimeReader m_fileTimes;
    // The folder the copy of the current file goes into.
    platform::TargetFolder m_targetFolder;
    // Holds the started thread back until ResumeThread.
    platform::Latch m_resumed{1};
};
