// Forward declarations of the reference host.
#pragma once

namespace quillon::host {
class THost;
class TPathManager;
class TMemoryStream;
class TPluginLibrary;
class TPluginInstance;
class TMidiDescriber;
class TTempoMap;
struct TSession;
struct TSmfFile;
class TSmfSong;
struct TPlayOptions;
struct TPlayPart;
struct TPlayResult;
struct TChannelPart;
} // namespace quillon::host
