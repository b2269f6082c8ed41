// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dv_recording_date.h"

#include "engine/binary_fields.h"
#include "engine/date_taken_text.h"

namespace {

constexpr std::int64_t kBlockBytes = 80;
constexpr std::int64_t kSequenceBytes = 150 * kBlockBytes;
// A DIF sequence begins with its header block, two subcode blocks and three of video
// auxiliary data, the section types in the top three bits of each block's first byte.
constexpr int kSectionTypes[] = {0, 1, 1, 2, 2, 2};
constexpr std::int64_t kHeadBytes = std::size(kSectionTypes) * kBlockBytes;
constexpr int kSubcodeSection = 1;
// The sequences read: those of the first frames, of 10 sequences each in 525-line video and
// 12 in 625-line.
constexpr int kMaxSequencesRead = 120;
// A block's ID before its data.
constexpr std::size_t kBlockIdBytes = 3;
constexpr std::size_t kPackBytes = 5;
// A subcode block holds six sync blocks of an ID of 3 bytes and a pack; an auxiliary block
// holds 15 packs.
constexpr std::size_t kSyncBlocks = 6;
constexpr std::size_t kSyncBlockBytes = 8;
constexpr std::size_t kAuxiliaryPacks = 15;
constexpr unsigned char kRecordingDatePack = 0x62;
// Two-digit years from here on are of the 1900s.
constexpr int kFirstYearOf1900s = 70;

// The day of a recording date pack: its day, month and two-digit year, each BCD under flag
// bits.
std::optional<platform::LocalDate> PackDate(const unsigned char* pack) {
    if (pack[0] != kRecordingDatePack)
        return std::nullopt;
    const int day = BcdValue(pack[2] & 0x3F);
    const int month = BcdValue(pack[3] & 0x1F);
    const int year = BcdValue(pack[4]);
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    return DateTakenFromDay(year + (year < kFirstYearOf1900s ? 2000 : 1900), month, day);
}

std::optional<platform::LocalDate> BlockDate(const unsigned char* block) {
    if ((block[0] >> 5) == kSubcodeSection) {
        for (std::size_t i = 0; i < kSyncBlocks; ++i) {
            if (std::optional<platform::LocalDate> date =
                    PackDate(block + kBlockIdBytes + i * kSyncBlockBytes + kBlockIdBytes))
                return date;
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kAuxiliaryPacks; ++i) {
        if (std::optional<platform::LocalDate> date =
                PackDate(block + kBlockIdBytes + i * kPackBytes))
            return date;
    }
    return std::nullopt;
}

bool IsSequenceHead(const unsigned char* head) {
    for (std::size_t i = 0; i < std::size(kSectionTypes); ++i) {
        if ((head[i * kBlockBytes] >> 5) != kSectionTypes[i])
            return false;
    }
    return true;
}

} // namespace

bool IsDv(const platform::FileReader& file) {
    unsigned char head[kHeadBytes];
    return file.ReadAt(0, head, sizeof head) == kHeadBytes && IsSequenceHead(head) &&
           head[1] >> 4 == 0 && head[2] == 0;
}

std::optional<platform::LocalDate> ReadDvRecordingDate(const platform::FileReader& file) {
    if (!IsDv(file))
        return std::nullopt;
    for (int sequence = 0; sequence < kMaxSequencesRead; ++sequence) {
        unsigned char head[kHeadBytes];
        if (file.ReadAt(sequence * kSequenceBytes, head, sizeof head) != kHeadBytes ||
            !IsSequenceHead(head))
            return std::nullopt;
        // The auxiliary blocks first: the subcode's packs repeat what they say.
        for (const int block : {3, 4, 5, 1, 2}) {
            if (std::optional<platform::LocalDate> date = BlockDate(head + block * kBlockBytes))
                return date;
        }
    }
    return std::nullopt;
}
