// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The extensions of the photos and clips whose dates taken the reader (date_taken.h) reads, in
// lower case: the one list of them. The reader itself goes by a file's content, never by its
// name; this list says which files are a run's main files, the ones their companions follow
// (companion_files.h). A kind the reader learns goes in here too.
inline constexpr std::u16string_view kDateTakenExtensions[] = {
    // JPEG, PNG, WebP
    u"jpg", u"jpeg", u"jpe", u"png", u"webp",
    // TIFF and the raw files built on it
    u"tif", u"tiff", u"dng", u"cr2", u"nef", u"nrw", u"arw", u"sr2", u"srf", u"pef", u"orf", u"rw2",
    // the other raw files: Fuji, Canon's older and newer, Minolta
    u"raf", u"crw", u"cr3", u"mrw",
    // HEIF and AVIF stills
    u"heic", u"heif", u"hif", u"avif",
    // the other kinds the metadata library reads: Photoshop, JPEG 2000
    u"psd", u"jp2",
    // QuickTime and MP4 clips
    u"mov", u"mp4", u"m4v", u"3gp", u"3g2",
    // the other clips: AVCHD, AVI, Matroska and WebM, Windows Media, DV
    u"mts", u"m2ts", u"avi", u"mkv", u"webm", u"wmv", u"asf", u"dv"};

// Whether the extension (without its dot, in any case) is one of the list's.
bool IsDateTakenExtension(std::u16string_view extension);
