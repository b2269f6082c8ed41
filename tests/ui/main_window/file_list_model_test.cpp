// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/resource_paths.h"
#include "ui/main_window/file_list_model.h"
#include "ui/main_window/row_image_list.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Checks the model behind the file list: the texts, images and signals it gives to a view. The
// fixture loads the status images, hands them to the model and then fills three rows that have no
// results yet. Tests change rows through the setters and read them back in two ways, as the exact
// stored text through GetItemText and as a view sees them through Data. The image list is declared
// before the model that gets its address, so it is destroyed after it.
class FileListModelTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test's body, so no test runs without its
        // images.
        ASSERT_TRUE(m_images.Create(QString::fromUtf8(res::kStatusImagesPath), 16));
        m_model.SetImageList(&m_images);
        m_model.SetRows(
            std::vector<std::u16string>{u"day1\\a.jpg", u"day1\\b.jpg", u"day2\\c.mov"});
    }

    QVariant Data(int row, int column, int role) const {
        return m_model.data(m_model.index(row, column), role);
    }

    RowImageList m_images;
    CFileListModel m_model{nullptr};
};

TEST_F(FileListModelTest, StatusImagesAreTheTwoCutFromTheStrip) {
    EXPECT_EQ(m_images.GetImageCount(), 2);
    const QImage tick = m_images.GetImage(0).pixmap(16, 16).toImage();
    EXPECT_EQ(tick.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(tick.pixel(0, 0)), 0); // a transparent corner
    // Both IMAGE_NONE and 2, one past the last image, give a null icon.
    EXPECT_TRUE(m_images.GetImage(IMAGE_NONE).isNull());
    EXPECT_TRUE(m_images.GetImage(2).isNull());
}

// A screen scaled by 2 shows the images drawn at twice the size, not the small ones enlarged.
TEST_F(FileListModelTest, StatusImagesAreSharpAtTwiceTheScale) {
    const QString stripPath = QString::fromUtf8(res::kStatusImagesPath);
    // Taking off the four characters of the extension puts @2x in front of it, which is how Qt
    // names the image for a doubled scale.
    const QImage doubleStrip(stripPath.chopped(4) + QStringLiteral("@2x.png"));
    ASSERT_EQ(doubleStrip.size(), QSize(64, 32));
    for (int nImage = 0; nImage < 2; ++nImage) {
        const QPixmap shown = m_images.GetImage(nImage).pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(16, 16)) << nImage;
        // At twice the scale image 1 covers x from 32 to 63 of the strip. Both sides are converted
        // to one format because QImage compares images of different formats as unequal.
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                  doubleStrip.copy(32 * nImage, 0, 32, 32).convertToFormat(QImage::Format_ARGB32))
            << nImage;
    }
}

TEST_F(FileListModelTest, RowsCarryEntryResultAndImage) {
    ASSERT_EQ(m_model.GetItemCount(), 3);
    EXPECT_EQ(m_model.GetItemText(2, COLUMN_FILE), u"day2\\c.mov");
    EXPECT_EQ(Data(1, COLUMN_FILE, Qt::ToolTipRole).toString(), QStringLiteral("day1\\b.jpg"));
    EXPECT_FALSE(Data(0, COLUMN_FILE, Qt::DecorationRole).isValid());

    // The spy starts after the fixture's fill, so it counts the three setter calls below, one
    // signal for each.
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    m_model.SetOutputText(1, u"2013\\2013-05-04");
    m_model.SetItemImage(1, 0);
    m_model.SetItemImage(2, 1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(m_model.GetItemText(1, COLUMN_OUTPUT), u"2013\\2013-05-04");
    EXPECT_TRUE(Data(1, COLUMN_FILE, Qt::DecorationRole).isValid());
    // The image belongs to the file column alone, even in a row that has an output text.
    EXPECT_FALSE(Data(1, COLUMN_OUTPUT, Qt::DecorationRole).isValid());

    // Rows out of range are ignored.
    m_model.SetOutputText(3, u"x");
    m_model.SetItemImage(-1, 0);
    // Row 3 is one past the end, and reading it gives an empty text.
    EXPECT_EQ(m_model.GetItemText(3, COLUMN_FILE), u"");

    // Results go, entries stay: the outputs and images are cleared in each row while the file
    // texts remain.
    m_model.ClearResults();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(m_model.GetItemText(row, COLUMN_OUTPUT), u"") << row;
        EXPECT_FALSE(Data(row, COLUMN_FILE, Qt::DecorationRole).isValid()) << row;
    }
    EXPECT_EQ(m_model.GetItemText(0, COLUMN_FILE), u"day1\\a.jpg");
}

TEST_F(FileListModelTest, RefillIsOneResetForManyRows) {
    std::vector<std::u16string> entries(100000);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = u"day\\" + QString::number(i).toStdU16String() + u".jpg";
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&m_model, &QAbstractItemModel::rowsInserted);
    m_model.SetRows(entries);
    // One reset lets a view lay itself out once, where row inserts could make it work up to 100000
    // times.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(m_model.rowCount(), 100000);
    EXPECT_EQ(m_model.GetItemText(99999, COLUMN_FILE), u"day\\99999.jpg");
}

// A file name's byte that is not UTF-8 shows as U+FFFD, while the row keeps the exact text
// that the job takes as its entry.
TEST_F(FileListModelTest, NameBytesThatAreNotUtf8ShowAsReplacementButStayInTheEntry) {
    // A byte that is not UTF-8 is held as a lone low surrogate, 0xDC00 plus the byte, so E9
    // becomes DCE9. The emoji is the pair D83D DE00 with a lone DCFF right behind it: the pair
    // must stay whole while the DCFF alone is replaced.
    const std::u16string entry = u"Tag \xDCE9t\xDCE9/IMG_\U0001F600\xDCFF.JPG";
    m_model.SetRows(std::vector<std::u16string>{entry});
    m_model.SetOutputText(0, u"2013\\2013-05-04");

    const QString shown = QStringLiteral("Tag \uFFFDt\uFFFD/IMG_") +
                          QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\uFFFD.JPG");
    EXPECT_EQ(Data(0, COLUMN_FILE, Qt::DisplayRole).toString(), shown);
    EXPECT_EQ(Data(0, COLUMN_FILE, Qt::ToolTipRole).toString(), shown);
    EXPECT_EQ(m_model.GetItemText(0, COLUMN_FILE), entry);
    EXPECT_EQ(Data(0, COLUMN_OUTPUT, Qt::DisplayRole).toString(),
              QStringLiteral("2013\\2013-05-04"));
}

} // namespace
