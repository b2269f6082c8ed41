// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/date_taken.h"
#include "platform/last_error.h"
#include "res/resource_ids.h"
#include "tests/fixtures/media_files.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"
#include "tests/ui/main_window/job_window.h"
#include "tests/ui/support/native_text.h"
#include "ui/main_window/file_list_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

namespace {

using job_window::kStopQuestion;
using job_window::kSuccessQuestion;
using job_window::WindowTest;
using ui_support::NativeText;

// Runs copy and move jobs through the dialog itself and checks its rows, status line, progress
// bar, message boxes and focus as well as the files on disk. A test prepares a job, queues the
// answers to the boxes it expects in the order they will come, clicks OK and waits for the end.
// The worker waits while the window handles a report, so actions hooked to the signals of these
// reports meet the job at a known point. Expected targets and dates go by row number, in step with
// kEntries.
constexpr char kErrors[] = "There were some errors.\nPlease refer to the list";
constexpr char kInterrupted[] = "The process has been interrupted before it finished";
// Not just the two texts above joined: the sentence about the list gains a full stop and the
// interruption becomes a note.
constexpr char kErrorsAndInterrupted[] =
    "There were some errors.\nPlease refer to the list.\n\n"
    "Note. The process has been interrupted before it finished";

// The entries of a prepared job, in row order, and where each lands.
constexpr const char* kEntries[] = {"Day1/IMG_0002.JPG", "Day1/IMG_0003.JPG", "Day2/CLIP_0005.MOV",
                                    "Day2/IMG_0004.JPG", "Day3/IMG_0006.JPG"};
// Indexed like kEntries and bound to DateOf below: rows 0 and 1 are of 4 May 2013, rows 2 and 3 of
// 5 May 2013, row 4 of 17 January 2014.
constexpr const char* kSubfolders[] = {"2013/2013-05-04", "2013/2013-05-04", "2013/2013-05-05",
                                       "2013/2013-05-05", "2014/2014-01-17"};

// Swaps the entry's source folder for its date folder, so row 2 gives
// out/2013/2013-05-05/CLIP_0005.MOV. Tests that use another output folder cut off the leading
// "out" with substr(3) and put their own name in front.
std::string TargetOf(int nRow) {
    const std::string folder = kSubfolders[nRow];
    const std::string entry = kEntries[nRow];
    return "out/" + folder + entry.substr(entry.find('/'));
}

// The file time that sends a row to its folder in kSubfolders. A test that rewrites a prepared
// file, or puts one at its target, passes this time along.
std::int64_t DateOf(int nRow) {
    return nRow < 2   ? fixtures::LocalTime(2013, 5, 4)
           : nRow < 4 ? fixtures::LocalTime(2013, 5, 5)
                      : fixtures::LocalTime(2014, 1, 17);
}

// A failure's row: the system's code and its text. Wine's texts are its own, so on Windows the
// text is the one the platform layer reads for the code.
QString CopyErrorText(int code) {
    std::u16string text = platform_test::SystemTextOf(code);
    if (text.empty())
        text = platform::SystemErrorMessage(code);
    return QStringLiteral("Copy Error: (%1) ").arg(code) + QString::fromStdU16String(text);
}

QString DoneText(int nRow) {
    return NativeText(std::string("-> ") + kSubfolders[nRow]);
}

// The hooks below name m_dlg as their context object, so their actions run in the window's thread
// and can be dropped again by disconnecting the sender from m_dlg.
class JobControlTest : public WindowTest {
protected:
    QProgressBar* Progress() const { return static_cast<QProgressBar*>(Item(IDC_PROGRESS)); }
    QWidget* FocusedBox() const {
        // The dialog's own focusWidget() answers even when the window is not active, unlike the
        // application's.
        QWidget* focus = m_dlg.focusWidget();
        // The rule box's edit field stands for the whole combo box.
        if (focus != nullptr && focus->parentWidget() == Item(IDC_CATALOGUE_RULE))
            return focus->parentWidget();
        return focus;
    }

    // Runs the action inside the report that starts row nRow, while the worker waits.
    void AtStartOf(int nRow, std::function<void()> action) {
        QObject::connect(Progress(), &QProgressBar::valueChanged, &m_dlg,
                         [nRow, action = std::move(action)](int value) {
                             // The bar counts the files started, so row 0 starts with value 1. The
                             // return to 0 at the end matches no row.
                             if (value == nRow + 1)
                                 action();
                         });
    }
    // Runs the action inside the report that ends row nRow, once.
    void AtEndOf(int nRow, std::function<void()> action) {
        // The lambda is not mutable and could not change a captured bool, so the flag lives behind
        // a pointer.
        auto bDone = std::make_shared<bool>(false);
        QObject::connect(m_dlg.m_pListModel, &QAbstractItemModel::dataChanged, &m_dlg,
                         [this, nRow, action = std::move(action), bDone] {
                             // dataChanged tells of changes in other rows too, so the output text
                             // of row nRow is the sign that this row is done. The flag is set
                             // before the action runs, since the action may let further changes
                             // through and come back here.
                             if (!*bDone && !Output(nRow).isEmpty()) {
                                 *bDone = true;
                                 action();
                             }
                         });
    }
    void ClickClose() const { Button(IDCANCEL)->click(); }

    // For jobs that pass the start checks. The answers must be queued before the call, because the
    // outcome box comes up during the wait.
    void RunJob() {
        Button(IDOK)->click();
        EXPECT_FALSE(Button(IDOK)->isEnabled());
        EXPECT_TRUE(WaitForJobEnd());
    }
};

TEST_F(JobControlTest, TheFirstFailingCheckAloneIsReported) {
    const QString specifyRule = QStringLiteral(
        "Please specify the catalogue rule.\nUse YY, YYYY, MM, DD for date components");
    const QString removeInvalid =
        QStringLiteral("Please remove invalid characters /:*?\"<>| from the catalogue rule");
    struct Case {
        const char* first;
        QString output;
        QString rule;
        QString message;
        int nFocusID;
    };
    const QString output = PathOf("out");
    // The cases pin the order of the checks: a first file, an output folder, a rule, the rule's
    // characters, and last the folder's full path. Several cases break a later check as well, so a
    // single box proves that checking stops at the first failure. With nothing filled in, the
    // first file alone is asked for.
    std::vector<Case> cases = {
        {"", QString(), QString(), QStringLiteral("Please specify the first file"), IDC_FIRST_FILE},
        {"", output, QStringLiteral("YYYY"), QStringLiteral("Please specify the first file"),
         IDC_FIRST_FILE},
        {"R/Day1/IMG_0002.JPG", QString(), QString(),
         QStringLiteral("Please specify the output folder"), IDC_OUTPUT_FOLDER},
        {"R/Day1/IMG_0002.JPG", output, QString(), specifyRule, IDC_CATALOGUE_RULE},
        // The rule is checked before the folder's form.
        {"R/Day1/IMG_0002.JPG", QStringLiteral("out"), QStringLiteral("YYYY:MM"), removeInvalid,
         IDC_CATALOGUE_RULE},
        {"R/Day1/IMG_0002.JPG", QStringLiteral("out"), QStringLiteral("YYYY"),
         QStringLiteral("Please specify the output folder as a full path"), IDC_OUTPUT_FOLDER},
        {"R/Day1/IMG_0002.JPG", QStringLiteral("./out"), QStringLiteral("YYYY"),
         QStringLiteral("Please specify the output folder as a full path"), IDC_OUTPUT_FOLDER},
    };
    // Tries each of the eight characters the message lists, for example YYYY:MM. The backslash is
    // not among them, since a rule uses it to separate folders.
    for (const QChar invalid : QStringLiteral("/:*?\"<>|"))
        cases.push_back({"R/Day1/IMG_0002.JPG", output,
                         QStringLiteral("YYYY") + invalid + QStringLiteral("MM"), removeInvalid,
                         IDC_CATALOGUE_RULE});

    SetText(IDC_FILE_MASK, QStringLiteral("*.jpg"));
    for (const Case& check : cases) {
        // An empty text has to stay empty, as PathOf would be asked for a path otherwise and the
        // check for a missing first file might not be met.
        const QString first = *check.first ? PathOf(check.first) : QString();
        SetText(IDC_FIRST_FILE, first);
        SetText(IDC_OUTPUT_FOLDER, check.output);
        SetText(IDC_CATALOGUE_RULE, check.rule);
        const std::vector<QString> rows = Rows();
        // Set after the edits, because an edit of the first file empties the status line. The text
        // then shows that a refused start leaves the line alone.
        static_cast<QLabel*>(Item(IDC_STATUS))->setText(QStringLiteral("as before"));
        // Starts from a control that no case expects, so the focus check below proves that the
        // refusal moved the focus.
        Button(IDCANCEL)->setFocus();

        shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
        Button(IDOK)->click();
        const std::vector<shell::MessageBox::AnsweredBox> boxes =
            shell::MessageBox::TakeAnsweredBoxes();
        ASSERT_EQ(boxes.size(), 1u) << check.message.toStdString();
        EXPECT_EQ(boxes[0].text, check.message);
        EXPECT_EQ(boxes[0].buttons, QMessageBox::Ok);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(FocusedBox(), Item(check.nFocusID)) << check.message.toStdString();
        EXPECT_TRUE(Button(IDOK)->isEnabled());
        // A refused start must not reset rows, and the texts as typed stay in their boxes for the
        // user to correct.
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Status(), QStringLiteral("as before"));
        EXPECT_EQ(static_cast<QComboBox*>(Item(IDC_CATALOGUE_RULE))->currentText(), check.rule);
        EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), check.output);
    }
}

// Disabling the focused button hands the focus to Close; that must not make Close the button
// that Enter presses.
TEST_F(JobControlTest, EnterAfterAJobStartedWithTheMouseStartsTheNextJob) {
    // Focus events reach the buttons in an active window, and Qt can change the default button
    // with them.
    m_dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
    PrepareJob(true);
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    // A mouse click gives the button the focus, which click() would not, so that disabling it
    // makes the focus move on.
    QTest::mouseClick(Button(IDOK), Qt::LeftButton);
    ASSERT_FALSE(Button(IDOK)->isEnabled());
    ASSERT_TRUE(Button(IDOK)->isDefault());
    ASSERT_FALSE(Button(IDCANCEL)->isDefault());
    // While the job runs, the disabled default button takes Enter and does nothing.
    QTest::keyClick(m_dlg.focusWidget(), Qt::Key_Return);
    // Had Enter reached Close, the stop question would be recorded here.
    EXPECT_TRUE(AnsweredTexts().empty());
    ASSERT_TRUE(WaitForJobEnd());
    EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
    // With the job over, the focus is back on the button that the mouse had pressed.
    EXPECT_EQ(m_dlg.focusWidget(), Button(IDOK));

    int nJob = 1;
    // The first job filled "out", so numbering goes on with out2. A new folder for each job means
    // that no target exists yet and the outcome stays a success.
    for (int nFocusID : {IDOK, IDCANCEL, IDC_FILE_LIST, IDC_FILE_MASK, IDC_OVERWRITE}) {
        SCOPED_TRACE(nFocusID);
        const std::string output = "out" + std::to_string(++nJob);
        SetText(IDC_OUTPUT_FOLDER, PathOf(output));
        Item(nFocusID)->setFocus(Qt::TabFocusReason);
        // OK must remain the default even while Close has the focus, or Enter would close the
        // window instead of starting a job.
        EXPECT_TRUE(Button(IDOK)->isDefault());
        shell::MessageBox::SetNextAnswer(QMessageBox::No);
        QTest::keyClick(m_dlg.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(Button(IDOK)->isEnabled());
        ASSERT_TRUE(WaitForJobEnd());
        EXPECT_TRUE(m_dlg.isVisible());
        EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
        // For out2 this gives out2/2013/2013-05-04/IMG_0002.JPG.
        EXPECT_TRUE(m_tree.Exists(output + TargetOf(0).substr(3)));
        // A job started from the keyboard leaves the focus where it was.
        EXPECT_EQ(m_dlg.focusWidget(), Item(nFocusID));
    }
}

TEST_F(JobControlTest, RulesWithSpacesPercentOrBackslashStartAJob) {
    PrepareJob(true);
    // The last file equals the first, so each job has one row.
    SetText(IDC_LAST_FILE, PathOf("R/Day1/IMG_0002.JPG"));
    // Each target begins with an output folder of its own, which the loop cuts off at the first
    // slash. The rest is the rule filled in for 4 May 2013: a percent sign stays as it is, a
    // backslash starts a subfolder, and a rule of spaces alone does not count as missing.
    std::vector<std::pair<QString, const char*>> rules = {
        {QStringLiteral("   "), "out1/   /IMG_0002.JPG"},
        {QStringLiteral("YYYY%MM"), "out2/2013%05/IMG_0002.JPG"},
        {QStringLiteral("YYYY\\MM"), "out3/2013/05/IMG_0002.JPG"},
    };
#ifdef _WIN32
    // Windows drops the spaces that end a name: no folder is named by spaces alone there.
    rules.erase(rules.begin());
#endif
    for (const auto& [rule, target] : rules) {
        const std::string_view output = target;
        SetText(IDC_OUTPUT_FOLDER, PathOf(output.substr(0, output.find('/'))));
        SetText(IDC_CATALOGUE_RULE, rule);
        shell::MessageBox::SetNextAnswer(QMessageBox::No);
        RunJob();
        EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
        EXPECT_TRUE(m_tree.Exists(target)) << target;
    }
}

TEST_F(JobControlTest, AnEmptyListRunsAJobWithNoSummary) {
    PrepareJob(true);
    // The folder does not exist, so nothing is listed, yet the box is filled in and the start
    // checks pass.
    SetText(IDC_FIRST_FILE, PathOf("R/Missing/IMG_0002.JPG"));
    ASSERT_TRUE(Rows().empty());
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    RunJob();
    EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
    // Without a file there is no summary to show, the bar stays at 0 and the output folder is not
    // created.
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_EQ(Progress()->value(), 0);
    EXPECT_FALSE(m_tree.Exists("out"));
}

// The box's state goes to the job. The prepared files hold no date taken, so with the box
// ticked their rows tell that they went by their file time; a photo with Exif goes by the day
// it was taken where the build reads it.
TEST_F(JobControlTest, TheDateTakenBoxGoesToTheJob) {
    // The date inside the photo and its file time lie in different years, so the folder it lands
    // in tells which one the job used.
    m_tree.AddFile("R/Day3/IMG_0007.JPG", fixtures::JpegWithDateTimeOriginal("2015:08:09 23:30:00"),
                   fixtures::LocalTime(2014, 1, 17));
    const bool bReads = ReadsPhotoDates();
    for (const bool bDateTaken : {false, true}) {
        SCOPED_TRACE(bDateTaken);
        const std::string output = bDateTaken ? "by-date-taken" : "by-file-time";
        PrepareJob(true);
        SetText(IDC_OUTPUT_FOLDER, PathOf(output));
        static_cast<QAbstractButton*>(Item(IDC_DATE_TAKEN))->setChecked(bDateTaken);
        // The photo sorts last, in Day3 behind IMG_0006.JPG, which makes it row 5.
        ASSERT_EQ(Rows().size(), 6u);
        shell::MessageBox::SetNextAnswer(QMessageBox::No);
        RunJob();

        // Empty while the box is not ticked, because a job by file time has nothing to explain in
        // its rows.
        const QString fileTime = bDateTaken ? QStringLiteral(" (file time)") : QString();
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(Output(row), DoneText(row) + fileTime) << row;
            EXPECT_TRUE(m_tree.Exists(output + TargetOf(row).substr(3))) << row;
        }
        const bool bByExif = bDateTaken && bReads;
        // The note belongs to the second branch alone: a photo placed by its Exif date gets no
        // "(file time)". With the box ticked in a build that reads no dates, the photo is treated
        // like the other five.
        EXPECT_EQ(Output(5), bByExif ? NativeText("-> 2015/2015-08-09")
                                     : NativeText("-> 2014/2014-01-17") + fileTime);
        EXPECT_TRUE(m_tree.Exists(output + (bByExif ? "/2015/2015-08-09" : "/2014/2014-01-17") +
                                  "/IMG_0007.JPG"));
    }
}

// By date taken a sidecar listed before its photo goes with it, and its row names the photo.
TEST_F(JobControlTest, ACompanionsRowNamesThePhotoItWentWith) {
    if (!ReadsPhotoDates())
        GTEST_SKIP() << "this build reads no photos' dates taken";
    // The sidecar's own file time is of 2014, so a target in 2015 can come from the photo alone.
    // AAE sorts before JPG, so its row is handled before the photo's.
    m_tree.AddFile("R/Day9/IMG_0009.AAE", std::string_view("edits"),
                   fixtures::LocalTime(2014, 1, 17));
    m_tree.AddFile("R/Day9/IMG_0009.JPG", fixtures::JpegWithDateTimeOriginal("2015:08:09 23:30:00"),
                   fixtures::LocalTime(2014, 1, 17));
    PrepareJob(true);
    // The mask has to let the .AAE file into the list.
    SetText(IDC_FILE_MASK, QStringLiteral("*.*"));
    // Day9 sorts after the prepared folders, so the run holds just these two files.
    SetText(IDC_FIRST_FILE, PathOf("R/Day9/IMG_0009.AAE"));
    static_cast<QAbstractButton*>(Item(IDC_DATE_TAKEN))->setChecked(true);
    ASSERT_EQ(Rows().size(), 2u);
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    RunJob();

    EXPECT_EQ(Output(0), NativeText("-> 2015/2015-08-09 (with IMG_0009.JPG)"));
    EXPECT_EQ(Output(1), NativeText("-> 2015/2015-08-09"));
    EXPECT_TRUE(m_tree.Exists("out/2015/2015-08-09/IMG_0009.AAE"));
    EXPECT_TRUE(m_tree.Exists("out/2015/2015-08-09/IMG_0009.JPG"));
}

// The parameter is true for a copy and false for a move. WithParamInterface adds it to a fixture
// that already derives from testing::Test, which TestWithParam would bring in a second time.
class WholeJobTest : public JobControlTest, public testing::WithParamInterface<bool> {};

TEST_P(WholeJobTest, FilesLandInDateFoldersAndEveryRowTellsItsResult) {
    const bool bCopy = GetParam();
    // Takes the target of row 1. With neither Overwrite nor Keep both in play, that row has to
    // fail while the others go through.
    m_tree.AddFile(TargetOf(1), std::string_view("older"), 0);
    PrepareJob(bCopy);
    // Created after the job is prepared, so that it records the steps of the job itself.
    QSignalSpy progressSteps(Progress(), &QProgressBar::valueChanged);
    std::vector<QString> statusAtEnd;
    AtEndOf(2, [&] { statusAtEnd.push_back(StatusAtNextFrame()); });

    // Ok answers the warning about errors. A job without errors would end with a Yes or No
    // question instead.
    shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
    RunJob();

    const std::vector<shell::MessageBox::AnsweredBox> boxes =
        shell::MessageBox::TakeAnsweredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(kErrors));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    // The failed row counts as skipped, so 4 and 1 add up to the five rows.
    EXPECT_EQ(Status(), bCopy ? QStringLiteral("4 files copied, 1 skipped")
                              : QStringLiteral("4 files moved, 1 skipped"));
    // A move within one filesystem is a rename, which reports no progress.
    EXPECT_EQ(statusAtEnd,
              std::vector<QString>{bCopy ? NativeText("Copying file: Day2/CLIP_0005.MOV - 100%")
                                         : QStringLiteral("Copying file: CLIP_0005.MOV")});

    for (int row = 0; row < 5; ++row) {
        if (row == 1) {
            // The system reports a taken name with one code for a copy and with another for a
            // move.
            EXPECT_EQ(Output(row), CopyErrorText(bCopy ? platform_test::kCodeFileExists
                                                       : platform_test::kCodeAlreadyExists));
            EXPECT_EQ(Image(row), 1);
            // A refused row leaves both sides as they were: the older file keeps its bytes, and
            // the source stays in place even in a move.
            EXPECT_EQ(m_tree.Read(TargetOf(row)), "older");
            EXPECT_TRUE(m_tree.Exists(std::string("R/") + kEntries[row]));
            continue;
        }
        EXPECT_EQ(Output(row), DoneText(row)) << row;
        EXPECT_EQ(Image(row), 0) << row;
        EXPECT_TRUE(m_tree.Exists(TargetOf(row))) << TargetOf(row);
        // A copy keeps the source and a move removes it, so its presence equals bCopy.
        EXPECT_EQ(m_tree.Exists(std::string("R/") + kEntries[row]), bCopy) << row;
    }
    // Neither name is among the job's entries, so neither may turn up at the target.
    EXPECT_FALSE(m_tree.Exists("out/2013/2013-05-04/IMG_0001.JPG"));
    EXPECT_FALSE(m_tree.Exists("out/2013/2013-05-04/OLD.JPG"));

    // One step per file started, back to 0 at the end.
    std::vector<int> steps;
    for (const QList<QVariant>& step : progressSteps)
        steps.push_back(step.at(0).toInt());
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    // The reset at the end touches the bar's value, not its range.
    EXPECT_EQ(Progress()->maximum(), 5);
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, WholeJobTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& tested) {
                             return tested.param ? "Copy" : "Move";
                         });

// A card imported again with Keep both ticked: a file whose bytes stand at its target is
// already there, another file of a taken name is kept beside it, and neither is a failure.
TEST_P(WholeJobTest, KeepBothKeepsOtherFilesBesideAndFilesAlreadyThereAreNoFailure) {
    const bool bCopy = GetParam();
    // Row 0 finds its own bytes at the target, row 1 finds other bytes under the same name. These
    // are the two ways a taken name can turn out with Keep both ticked.
    m_tree.AddFile(TargetOf(0), m_tree.Read(std::string("R/") + kEntries[0]), DateOf(0));
    m_tree.AddFile(TargetOf(1), std::string_view("older"), DateOf(1));
    PrepareJob(bCopy);
    static_cast<QAbstractButton*>(Item(IDC_KEEP_BOTH))->click();
    shell::MessageBox::SetNextAnswer(QMessageBox::No);

    RunJob();

    EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
    // The file already there counts as skipped and the one stored under a new name as copied or
    // moved, yet the outcome is the success question.
    EXPECT_EQ(Status(), bCopy ? QStringLiteral("4 files copied, 1 skipped")
                              : QStringLiteral("4 files moved, 1 skipped"));
    EXPECT_EQ(Output(0), DoneText(0) + QStringLiteral(" (already there)"));
    // The number goes between the name and its extension.
    EXPECT_EQ(Output(1), DoneText(1) + QStringLiteral(" as IMG_0003-1.JPG"));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Image(row), 0) << row;
    EXPECT_EQ(m_tree.Read(TargetOf(1)), "older");
    EXPECT_TRUE(m_tree.Exists("out/2013/2013-05-04/IMG_0003-1.JPG"));
    // A move removes the source of row 0 too, although nothing was written for it: the target
    // already holds the same bytes.
    EXPECT_EQ(m_tree.Exists(std::string("R/") + kEntries[0]), bCopy);
}

TEST_F(JobControlTest, ASecondJobResetsEveryRowAndYesToTheQuestionCloses) {
    // Makes row 1 of the first job fail, so that the second job has both kinds of image to reset.
    m_tree.AddFile(TargetOf(1), std::string_view("older"), 0);
    PrepareJob(true);
    shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
    RunJob();
    ASSERT_EQ(Image(0), 0);
    ASSERT_EQ(Image(1), 1);

    // Starts as false, so the test also fails if the hook never runs.
    bool bRowsReset = false;
    AtStartOf(0, [&] {
        bRowsReset = true;
        for (int row = 0; row < 5; ++row)
            bRowsReset = bRowsReset && Output(row).isEmpty() && Image(row) == -1;
    });
    static_cast<QAbstractButton*>(Item(IDC_OVERWRITE))->setChecked(true);
    // Called to take the first job's box off the record, so that the check below sees the second
    // job's box alone.
    AnsweredTexts();
    shell::MessageBox::SetNextAnswer(QMessageBox::Yes);
    Button(IDOK)->click();
    // Yes to the outcome closes the window, so this waits for the window to go instead of using
    // RunJob.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_dlg.isVisible(); }, 20000));
    EXPECT_TRUE(bRowsReset);
    EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    // The source has 100 bytes and "older" has 5, so the size shows that the file was replaced.
    EXPECT_EQ(m_tree.Read(TargetOf(1)).size(), 100u);
    // Overwrite writes only the file that differs: the others stand there from the first job.
    EXPECT_EQ(Status(), QStringLiteral("1 files copied, 4 skipped"));
}

// Close is answered inside a report, while the worker waits, so that the stop meets the job
// at a known point.
TEST_F(JobControlTest, CloseDuringAJobAsksAndStopsOnYes) {
    struct Case {
        const char* what;
        bool bAtStart; // at the row's start, else once it is done
        int nRow;
        QMessageBox::StandardButton answer;
        bool bLargeFile;
        const char* outcome;
        const char* status;
        const char* rows; // per row: D done, F cancelled, - untouched
    };
    // A stop between files leaves the rest untouched and nothing skipped. A stop inside a file
    // cancels that file, which counts as an error and as skipped. In the last file no later row is
    // left out, so the errors alone are reported. Once the last file is done, a Yes changes
    // nothing, and after a No the job runs to its end.
    const std::vector<Case> cases = {
        {"Yes between files", false, 1, QMessageBox::Yes, false, kInterrupted,
         "2 files copied, 0 skipped", "DD---"},
        {"Yes during a large file", true, 1, QMessageBox::Yes, true, kErrorsAndInterrupted,
         "1 files copied, 1 skipped", "DF---"},
        {"Yes during the last file", true, 4, QMessageBox::Yes, true, kErrors,
         "4 files copied, 1 skipped", "DDDDF"},
        {"Yes once the last file is done", false, 4, QMessageBox::Yes, false, kSuccessQuestion,
         "5 files copied, 0 skipped", "DDDDD"},
        {"No", true, 1, QMessageBox::No, true, kSuccessQuestion, "5 files copied, 0 skipped",
         "DDDDD"},
    };
    int nCase = 0;
    for (const Case& stop : cases) {
        SCOPED_TRACE(stop.what);
        // A new folder for each case, so that files of an earlier case neither block a target nor
        // enter the comparison of files below.
        const std::string output = "out" + std::to_string(++nCase);
        // Sets the row where Close is pressed to 48 MiB (48 << 20 = 50331648 bytes) or to 100
        // bytes. It keeps its date, so it still goes to the folder TargetOf names.
        m_tree.AddFile(std::string("R/") + kEntries[stop.nRow],
                       stop.bLargeFile ? std::uintmax_t{48} << 20 : 100, DateOf(stop.nRow));
        PrepareJob(true);
        SetText(IDC_OUTPUT_FOLDER, PathOf(output));
        // Drops the hooks of the case before, which would press Close again in this job.
        QObject::disconnect(Progress(), nullptr, &m_dlg, nullptr);
        QObject::disconnect(m_dlg.m_pListModel, nullptr, &m_dlg, nullptr);
        if (stop.bAtStart)
            AtStartOf(stop.nRow, [this] { ClickClose(); });
        else
            AtEndOf(stop.nRow, [this] { ClickClose(); });

        // Answers are used in the order they are queued: this one for the stop question, the next
        // for the outcome.
        shell::MessageBox::SetNextAnswer(stop.answer);
        shell::MessageBox::SetNextAnswer(QMessageBox::No);
        RunJob();

        const std::vector<shell::MessageBox::AnsweredBox> boxes =
            shell::MessageBox::TakeAnsweredBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(kStopQuestion));
        EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
        EXPECT_EQ(boxes[1].text, QString::fromUtf8(stop.outcome));
        EXPECT_EQ(Status(), QString::fromUtf8(stop.status));
        EXPECT_TRUE(m_dlg.isVisible());

        // Filled from the rows marked D, then compared with what is really in the output folder,
        // so a file too many fails as well as one too few.
        std::set<std::filesystem::path> expectedFiles;
        for (int row = 0; row < 5; ++row) {
            switch (stop.rows[row]) {
            case 'D':
                EXPECT_EQ(Image(row), 0) << row;
                expectedFiles.insert(m_tree.Path(output + TargetOf(row).substr(3)));
                break;
            case 'F':
                // A cancelled file is shown as a failed copy, with the system's code for a
                // cancelled operation and the error image.
                EXPECT_EQ(Output(row), CopyErrorText(platform_test::kCodeCancelled));
                EXPECT_EQ(Image(row), 1);
                break;
            default:
                EXPECT_TRUE(Output(row).isEmpty()) << row;
                EXPECT_EQ(Image(row), -1) << row;
            }
        }
        // A cancelled copy leaves nothing behind, not even a temporary file.
        std::set<std::filesystem::path> files;
        for (const auto& file : std::filesystem::recursive_directory_iterator(m_tree.Path(output)))
            if (file.is_regular_file())
                files.insert(file.path());
        EXPECT_EQ(files, expectedFiles);
    }
}

// Both boxes are real here: the job runs on while the stop question waits for its answer, and
// its end leaves nothing to stop.
TEST_F(JobControlTest, TheJobsEndClosesAnOpenStopQuestion) {
    // The round that closes has to come last, since Yes to the outcome hides the dialog that both
    // rounds use.
    for (const bool bClose : {false, true}) {
        SCOPED_TRACE(bClose ? "Yes to the outcome" : "No to the outcome");
        PrepareJob(true);
        SetText(IDC_OUTPUT_FOLDER, PathOf(bClose ? "out-closed" : "out-kept"));
        bool bOutcomeShown = false;
        bool bQuestionWithTheOutcome = false;
        bool bQuestionAfterTheJob = false;
        // No answers are queued in this test, so the boxes open and wait. The timer fires in the
        // event loops they run and clicks their buttons.
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, &m_dlg, [&] {
            // The modal widget in front is the box to deal with. Between boxes there is none, and
            // the timer tries again 5 ms later.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            if (box->text() == QString::fromUtf8(kSuccessQuestion)) {
                bOutcomeShown = true;
                // Looks at the moment the outcome is shown whether the stop question is still
                // visible behind or beside it.
                const auto boxes = m_dlg.findChildren<QMessageBox*>();
                bQuestionWithTheOutcome = std::any_of(boxes.begin(), boxes.end(), [](auto* other) {
                    return other->isVisible() && other->text() == QString::fromUtf8(kStopQuestion);
                });
                box->button(bClose ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (box->text() == QString::fromUtf8(kStopQuestion) &&
                       Button(IDOK)->isEnabled()) {
                // OK is enabled again, so the job has ended under a question that is still open.
                // It is noted as a failure and answered, so that the test does not hang.
                bQuestionAfterTheJob = true;
                box->button(QMessageBox::No)->click();
            }
        });
        answerer.start(5);

        Button(IDOK)->click();
        // The worker cannot finish before the question is up: its first report waits for us.
        ClickClose();
        // The flags can be read at once: ClickClose does not return before the timer has answered
        // the outcome.
        EXPECT_TRUE(bOutcomeShown);
        EXPECT_FALSE(bQuestionWithTheOutcome);
        EXPECT_FALSE(bQuestionAfterTheJob);
        EXPECT_TRUE(Button(IDOK)->isEnabled());
        EXPECT_EQ(Status(), QStringLiteral("5 files copied, 0 skipped"));
        // Yes to the outcome closes the window, No keeps it for another job.
        EXPECT_EQ(m_dlg.isVisible(), !bClose);
        if (bClose) {
            EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
        }
    }
}

TEST_F(JobControlTest, FrameCloseAndEscapeAskLikeCloseWhileAJobRuns) {
    PrepareJob(true);
    bool bStillShown = false;
    AtStartOf(0, [&] {
        // Both ways out are tried within one report, so the job is certain to be running for each.
        m_dlg.close();
        QTest::keyClick(&m_dlg, Qt::Key_Escape);
        bStillShown = m_dlg.isVisible();
    });
    // Two stop questions and the outcome need an answer each.
    for (int i = 0; i < 3; ++i)
        shell::MessageBox::SetNextAnswer(QMessageBox::No);
    RunJob();
    EXPECT_TRUE(bStillShown);
    EXPECT_EQ(AnsweredTexts(), (std::vector<QString>{QString::fromUtf8(kStopQuestion),
                                                     QString::fromUtf8(kStopQuestion),
                                                     QString::fromUtf8(kSuccessQuestion)}));
    EXPECT_EQ(Status(), QStringLiteral("5 files copied, 0 skipped"));

    // Idle, Close ends the dialog.
    ClickClose();
    EXPECT_FALSE(m_dlg.isVisible());
    // Leaving an idle window gives Rejected, while Yes to a job's outcome gives Accepted.
    EXPECT_EQ(m_dlg.result(), QDialog::Rejected);
}

TEST_F(JobControlTest, EditsDuringAJobRefreshTheListWhileTheJobGoesOn) {
    PrepareJob(true);
    std::vector<QString> statusBeforeTheLastFile;
    // Cuts the list down to its first row while the worker waits to start that file. The job goes
    // on with the five entries it began with.
    AtStartOf(0, [this] { SetText(IDC_LAST_FILE, PathOf("R/Day1/IMG_0002.JPG")); });
    // When row 4 starts, the status line still shows the last progress of row 3, which is the text
    // expected below.
    AtStartOf(4, [&] { statusBeforeTheLastFile.push_back(StatusAtNextFrame()); });
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    RunJob();

    EXPECT_EQ(Rows(), std::vector<QString>{NativeText("Day1/IMG_0002.JPG")});
    // Row 0 finished after the edit, so its result was written into the refilled list.
    EXPECT_EQ(Output(0), DoneText(0));
    EXPECT_EQ(Image(0), 0);
    // Reports past the last row still reach the status line and the progress bar.
    EXPECT_EQ(statusBeforeTheLastFile,
              std::vector<QString>{NativeText("Copying file: Day2/IMG_0004.JPG - 100%")});
    EXPECT_EQ(Status(), QStringLiteral("5 files copied, 0 skipped"));
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(m_tree.Exists(TargetOf(row))) << row;
}

TEST_F(JobControlTest, ProgressCoversRunsBeyondSixteenBits) {
    PrepareJob(true);
    // 70000 is more than the 65535 that fit into 16 bits. The entries name a file that does not
    // exist, so no copying is needed.
    std::vector<std::u16string> entries(70000, u"Day1/MISSING.JPG");
    m_dlg.m_pListModel->SetRows(entries);
    // Stops the job in its first file, which spares the test the other 69999 rows.
    AtStartOf(0, [this] { ClickClose(); });
    shell::MessageBox::SetNextAnswer(QMessageBox::Yes);
    shell::MessageBox::SetNextAnswer(QMessageBox::Ok);
    Button(IDOK)->click();
    // A count cut to 16 bits would show 70000 - 65536 = 4464 here.
    EXPECT_EQ(Progress()->maximum(), 70000);
    EXPECT_TRUE(WaitForJobEnd());
    // The missing file is an error and the stop leaves rows undone, so the outcome names both.
    EXPECT_EQ(AnsweredTexts(), (std::vector<QString>{QString::fromUtf8(kStopQuestion),
                                                     QString::fromUtf8(kErrorsAndInterrupted)}));
    EXPECT_EQ(Status(), QStringLiteral("0 files copied, 1 skipped"));
}

// Records the text the status line shows each time it is painted.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool Painted(const QString& text) const {
        return std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Takes the text at the moment of painting, so a text that is replaced before the label is
        // painted is not recorded. Returning false lets the label handle the event and paint
        // itself.
        if (watched == m_label && event->type() == QEvent::Paint)
            m_texts.push_back(m_label->text());
        return false;
    }

private:
    QLabel* m_label;
    std::vector<QString> m_texts;
};

TEST_F(JobControlTest, ReportsArePaintedWhileAJobRunsAndPaintingGoesOnAfterIt) {
    PrepareJob(true);
    PaintRecorder painted(static_cast<QLabel*>(Item(IDC_STATUS)));
    const QString progress = NativeText("Copying file: Day1/IMG_0002.JPG - 100%");
    bool bPaintedDuringJob = false;
    // The worker waits in its report while the window's event loop runs on.
    AtEndOf(0, [&] {
        // Waiting here runs the event loop inside the report, so the repaint has to happen before
        // the job can go on. The limit of 5000 ms ends the wait if no paint comes.
        bPaintedDuringJob = QTest::qWaitFor([&] { return painted.Painted(progress); }, 5000);
    });
    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    RunJob();
    EXPECT_TRUE(bPaintedDuringJob);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return painted.Painted(QStringLiteral("5 files copied, 0 skipped")); }, 5000));

    SetText(IDC_FILE_MASK, QStringLiteral("*.mov"));
    // Set after the mask edit, which empties the status line. Its painting shows that the label
    // still repaints once the job is over.
    static_cast<QLabel*>(Item(IDC_STATUS))->setText(QStringLiteral("later"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.Painted(QStringLiteral("later")); }, 5000));
}

// QDesktopServices calls the handler by its name through Qt's meta-object system, so the class
// needs Q_OBJECT and the method Q_INVOKABLE. As the class stands in a .cpp file, the .moc file is
// included at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
    Q_INVOKABLE void Open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(JobControlTest, DoubleClickOpensTheRowsFileFromTheSourceFolder) {
    UrlRecorder recorder;
    // Sends file URLs to the recorder, so the double-click starts no program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    PrepareJob(true);
    auto* list = static_cast<QTableView*>(Item(IDC_FILE_LIST));
    const QRect row2 = list->visualRect(m_dlg.m_pListModel->index(2, COLUMN_FILE));
    // A double-click comes as a click and then a second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    // Beside the rows nothing opens.
    const QPoint below(row2.center().x(), list->viewport()->height() - 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    // The handler is registered for the whole process and must be removed before the recorder goes
    // out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // One URL proves both halves of the test: row 2 was opened from the source folder, and the
    // click below the rows added nothing.
    EXPECT_EQ(recorder.urls,
              std::vector<QUrl>{QUrl::fromLocalFile(PathOf("R/Day2/CLIP_0005.MOV"))});
}

// A card written under another code page: a folder and a file whose names are not UTF-8 are
// listed, shown with U+FFFD, and copied under their exact bytes, since the job takes the rows'
// own texts and not what the list shows.
TEST_F(JobControlTest, NamesThatAreNotUtf8AreCopiedUnderTheirExactBytes) {
    if (!platform_test::NamesAreBytes())
        GTEST_SKIP() << "names on this system are UTF-16, with no bytes to keep";
    // The byte E9 followed by a slash, a letter or a dot is not valid UTF-8. The folder sorts
    // after Day3, so the file becomes row 5.
    m_tree.AddFile("R/Day\xE9/IMG_\xE9t\xE9.JPG", 100, fixtures::LocalTime(2013, 5, 4));
    PrepareJob(true);
    ASSERT_EQ(Rows().size(), 6u);
    // The row holds each such byte as 0xDC00 plus its value, here DCE9, from which the job can get
    // the byte back. The list's U+FFFD has lost it.
    EXPECT_EQ(m_dlg.m_pListModel->GetItemText(5, COLUMN_FILE), u"Day\xDCE9/IMG_\xDCE9t\xDCE9.JPG");
    EXPECT_EQ(Rows().back(), QStringLiteral("Day\uFFFD/IMG_\uFFFDt\uFFFD.JPG"));
    EXPECT_EQ(Text(IDC_LAST_FILE), PathOf("R/Day\xE9/IMG_\xE9t\xE9.JPG"));

    shell::MessageBox::SetNextAnswer(QMessageBox::No);
    RunJob();

    EXPECT_EQ(AnsweredTexts(), std::vector<QString>{QString::fromUtf8(kSuccessQuestion)});
    EXPECT_EQ(Image(5), 0);
    // Reading under the exact bytes shows that the target's name was not built from the text on
    // display.
    EXPECT_EQ(m_tree.Read("out/2013/2013-05-04/IMG_\xE9t\xE9.JPG"),
              m_tree.Read("R/Day\xE9/IMG_\xE9t\xE9.JPG"));
}

} // namespace

#include "job_control_test.moc"
