// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/avchd_recording_date.h"

#include "engine/binary_fields.h"
#include "engine/date_taken_text.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned char kSyncByte = 0x47;
constexpr std::int64_t kPacketBytes = 188;
constexpr std::int64_t kTimeCodedPacketBytes = 192;
// Packets that must begin with the sync byte for the file to count as a stream.
constexpr int kPacketsChecked = 4;
// The packets read: the first picture's SEI comes within the first few dozen of them.
constexpr int kMaxPacketsRead = 2048;
constexpr std::size_t kPacketsPerRead = 64;
// The most bytes of video gathered before they are searched.
constexpr std::size_t kMaxVideoBytes = std::size_t{256} * 1024;
// The UUID of the camera's user data, then its own mark.
constexpr std::string_view kMdpm("\x17\xEE\x8C\x60\xF8\x4D\x11\xD9\x8C\xD6\x08\x00\x20\x0C\x9A\x66"
                                 "MDPM",
                                 20);
constexpr unsigned char kDateTag = 0x18;
constexpr unsigned char kTimeTag = 0x19;
constexpr std::size_t kTagBytes = 5;
// A PES packet's start code prefix and the stream IDs of video.
constexpr unsigned char kFirstVideoStream = 0xE0;
constexpr unsigned char kLastVideoStream = 0xEF;
constexpr int kNoStream = -1;

// The size of the packets the file is made of; 0 when it is no transport stream.
std::int64_t PacketBytesOf(const platform::FileReader& file) {
    for (const std::int64_t packetBytes : {kPacketBytes, kTimeCodedPacketBytes}) {
        const std::int64_t syncAt = packetBytes - kPacketBytes;
        const std::int64_t packets =
            std::min<std::int64_t>(kPacketsChecked, file.Size() / packetBytes);
        bool synced = packets > 0;
        for (std::int64_t packet = 0; synced && packet < packets; ++packet) {
            unsigned char sync = 0;
            synced = file.ReadAt(packet * packetBytes + syncAt, &sync, 1) == 1 && sync == kSyncByte;
        }
        if (synced)
            return packetBytes;
    }
    return 0;
}

// The H.264 stream with the emulation prevention bytes (0x03 after two zero bytes) taken out.
std::string WithoutEmulationPrevention(std::string_view stream) {
    std::string bytes;
    bytes.reserve(stream.size());
    int zeros = 0;
    for (const char byte : stream) {
        if (zeros >= 2 && byte == '\x03') {
            zeros = 0;
            continue;
        }
        zeros = byte == '\0' ? zeros + 1 : 0;
        bytes.push_back(byte);
    }
    return bytes;
}

// The payload of a packet, after its header and adaptation field; empty when it has none.
std::string_view PayloadOf(const unsigned char* packet) {
    const std::string_view bytes(reinterpret_cast<const char*>(packet), kPacketBytes);
    const unsigned control = (packet[3] >> 4) & 0x03;
    std::size_t start = 4;
    if ((control & 0x01) == 0)
        return {};
    if ((control & 0x02) != 0)
        start += 1 + static_cast<std::size_t>(packet[4]);
    return start < bytes.size() ? bytes.substr(start) : std::string_view();
}

// The data of a PES packet that begins in a payload, after its header; empty when the payload
// begins no PES packet of video.
std::string_view VideoDataOf(std::string_view payload) {
    constexpr std::size_t kFixedHeaderBytes = 9;
    if (payload.size() < kFixedHeaderBytes || payload[0] != 0 || payload[1] != 0 || payload[2] != 1)
        return {};
    const auto stream = static_cast<unsigned char>(payload[3]);
    if (stream < kFirstVideoStream || stream > kLastVideoStream)
        return {};
    const std::size_t start = kFixedHeaderBytes + static_cast<unsigned char>(payload[8]);
    return start < payload.size() ? payload.substr(start) : std::string_view();
}

} // namespace

bool IsTransportStream(const platform::FileReader& file) {
    return PacketBytesOf(file) != 0;
}

std::optional<platform::LocalDate> FindAvchdRecordingDate(std::string_view stream) {
    const std::string bytes = WithoutEmulationPrevention(stream);
    const std::string_view all(bytes);
    for (std::size_t at = all.find(kMdpm); at != std::string_view::npos;
         at = all.find(kMdpm, at + 1)) {
        std::size_t position = at + kMdpm.size();
        if (position >= all.size())
            return std::nullopt;
        const auto tags = static_cast<unsigned char>(all[position++]);
        const unsigned char* date = nullptr;
        const unsigned char* time = nullptr;
        for (unsigned tag = 0; tag < tags && all.size() - position >= kTagBytes;
             ++tag, position += kTagBytes) {
            const auto* field = reinterpret_cast<const unsigned char*>(all.data() + position);
            if (field[0] == kDateTag)
                date = field + 1;
            else if (field[0] == kTimeTag)
                time = field + 1;
        }
        // The date tag holds a time-zone byte, then the year's two pairs of digits and the
        // month; the time tag the day first.
        if (date != nullptr && time != nullptr) {
            const int century = BcdValue(date[1]);
            const int year = BcdValue(date[2]);
            if (century >= 0 && year >= 0) {
                if (std::optional<platform::LocalDate> day = DateTakenFromDay(
                        century * 100 + year, BcdValue(date[3]), BcdValue(time[0])))
                    return day;
            }
        }
    }
    return std::nullopt;
}

std::optional<platform::LocalDate> ReadAvchdRecordingDate(const platform::FileReader& file) {
    const std::int64_t packetBytes = PacketBytesOf(file);
    if (packetBytes == 0)
        return std::nullopt;
    const std::int64_t syncAt = packetBytes - kPacketBytes;
    std::string video;
    int videoPid = kNoStream;
    std::string packets(kPacketsPerRead * static_cast<std::size_t>(packetBytes), '\0');
    for (std::int64_t first = 0; first < kMaxPacketsRead && video.size() < kMaxVideoBytes;
         first += static_cast<std::int64_t>(kPacketsPerRead)) {
        const std::int64_t count = file.ReadAt(first * packetBytes, packets.data(), packets.size());
        if (count < packetBytes)
            break;
        for (std::int64_t at = syncAt; at + kPacketBytes <= count; at += packetBytes) {
            const auto* packet = reinterpret_cast<const unsigned char*>(packets.data() + at);
            if (packet[0] != kSyncByte)
                return FindAvchdRecordingDate(video);
            const int pid = (packet[1] & 0x1F) << 8 | packet[2];
            const bool unitStart = (packet[1] & 0x40) != 0;
            const std::string_view payload = PayloadOf(packet);
            if (videoPid == kNoStream && unitStart && !VideoDataOf(payload).empty())
                videoPid = pid;
            if (pid != videoPid)
                continue;
            const std::string_view data = unitStart ? VideoDataOf(payload) : payload;
            video.append(data);
        }
        if (std::optional<platform::LocalDate> date = FindAvchdRecordingDate(video))
            return date;
    }
    return FindAvchdRecordingDate(video);
}
