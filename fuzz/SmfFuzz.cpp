// Fuzzes the Standard MIDI File reader: any bytes give a file or a one-line error, a song
// played from the bytes is the file read whole, and a file that was read writes out and
// reads back to the same file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/Smf.h"

using namespace quillon::host;

// The song played from the bytes must be the file read whole: the same error, or the
// same events in play order (the parsed file's song sorts them, an independent merge).
void CheckSongFromBytes(std::string_view bytes) {
    const TSmfReadResult read = ReadSmf(bytes);
    const TSmfSong::TOpened opened = TSmfSong::Open(bytes);
    if (opened.Song.has_value() != read.File.has_value() || opened.Error != read.Error) std::abort();
    if (!read.File) return;
    const TSmfSong parsed(*read.File);
    if (opened.Song->EndTick() != parsed.EndTick() || opened.Song->TrackCount() != read.File->Tracks.size())
        std::abort();
    TSmfSong::TCursor a = opened.Song->Events(), b = parsed.Events();
    for (;;) {
        const TSmfEventView* x = a.Next();
        const TSmfEventView* y = b.Next();
        if (!x || !y) {
            if (x || y) std::abort();
            break;
        }
        if (a.Track() != b.Track() || x->Tick != y->Tick || x->Kind != y->Kind || x->Status != y->Status ||
            x->Data1 != y->Data1 || x->Data2 != y->Data2 || x->MetaType != y->MetaType ||
            !std::equal(x->Data.begin(), x->Data.end(), y->Data.begin(), y->Data.end()))
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckSongFromBytes(bytes);
    for (const TSmfReadOptions options : {TSmfReadOptions{}, TSmfReadOptions{.KeepMeta = false, .KeepSysEx = false}}) {
        const TSmfReadResult read = ReadSmf(bytes, options);
        if (read.File.has_value() == !read.Error.empty()) std::abort();
        if (read.Error.find('\n') != std::string::npos) std::abort();
        if (!read.File) continue;

        const TTempoMap tempo(*read.File);
        for (const TSmfTrack& track : read.File->Tracks) {
            const int64_t end = tempo.MicrosAt(track.EndTick);
            if (end < 0 || (track.EndTick > 0 && tempo.MicrosAt(track.EndTick - 1) > end)) std::abort();
            // A tick's time gives the tick back while a double tells neighbouring ticks apart.
            const bool distinct = end < (int64_t{1} << 50) / read.File->Division;
            if (distinct && tempo.TickAt(tempo.MsAt(track.EndTick)) != track.EndTick) std::abort();
        }

        // Format 0 files with several tracks are read but not written, and skipping events
        // can leave a gap (to the next kept event or to the end of the track) that no delta
        // time can hold.
        const TSmfWriteResult written = WriteSmf(*read.File);
        if (!written.Error.empty()) {
            if (read.File->Format == 0 && read.File->Tracks.size() != 1) continue;
            if (written.Error.find("2^28") != std::string::npos) continue;
            std::abort();
        }
        const TSmfReadResult again =
            ReadSmf(std::string_view(reinterpret_cast<const char*>(written.Bytes.data()), written.Bytes.size()));
        if (!again.File || *again.File != *read.File) std::abort();
    }
    return 0;
}
