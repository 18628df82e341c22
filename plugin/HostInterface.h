// The binary interface between the Quillon plugin library and its host.
//
// This is the one header that both sides include: the plugin (plugin/) and the reference
// host (host/). Everything here is plain C layout so that a host written in C, or against
// the Windows definitions of the same interface, works unchanged:
//
//   - every table below is an array of function pointers called with the object as the
//     first argument (the Win64 and SysV x86-64 conventions both pass it first);
//   - COM-shaped objects (IStream, the path manager) keep the COM vtable layout on every
//     platform: IUnknown's three operations first, then their own in declaration order;
//   - integers are fixed-width; "pointer-sized" values are intptr_t.
//
// Sections: [ids] numbered messages, [info] the plugin info record, [instance] the
// instance head and its operation table, [host] the host object, [records] voice and
// snapshot records, [com] IStream and the path manager, [export] the factory.
//
// Threads: see [instance]. The host object's operations are called on the thread of the
// plugin call that makes them. The reference host calls everything from one thread.
#ifndef QUILLON_PLUGIN_HOSTINTERFACE_H
#define QUILLON_PLUGIN_HOSTINTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---------------------------------------------------------------------------------------
// [ids] Plugin messages: host -> plugin through HandleMessage(Id, Index, Value).
enum {
    QPM_ShowEditor = 0,      // Value: host window to parent the editor into, 0 hides it
    QPM_ResendAll = 2,       // send the whole MIDI state again
    QPM_HoldCtrlNotes = 12,  // Value (low 32 bits): keep controller notes on in ResendAll
    QPM_SetChannelPort = 16, // Index 0: channel index in Value; Index 1: port in Value
    QPM_MenuKey = 23,        // Index: navigation code, Value: amount (open popup menu)
    QPM_PanelColor = 33,     // Index 0: answers the editor panel colour
    QPM_Snapshot = 35,       // Value: pointer to a QSnapshotRecord
};

#if !defined(_WIN32)
// Linux only: the host's user-interface loop drives the plugin's. On Windows the host's
// message loop delivers the plugin's window messages; on Linux nothing does, so a host that
// knows these messages polls a descriptor the plugin gives and runs the plugin's loop when it
// is readable or its time has come. Both belong to the user-interface thread (from another
// one they answer 0). A plugin that does not know them answers 0, and a host that does not
// send them leaves the plugin's queued work to its next call from the host.
enum {
    // Value: pointer to an int32_t that receives the descriptor to poll for reading, which
    // stays the same for the library's life. Answers 1.
    QPM_LoopDescriptor = 0x5155494C,
    // Runs what is due (input, queued work, timers, painting) without waiting. Value: pointer
    // to an int64_t that receives how many milliseconds the host may wait at most before the
    // next run even if the descriptor stays quiet, -1 for no limit (or 0). Answers 1.
    QPM_RunLoop = 0x5155494D,
};
#endif

// Host messages: plugin -> host through THostVTable.HostRequest(Tag, Id, Index, Value).
enum {
    QHM_MenuEntryChosen = 0, // Index: parameter, Value: menu item tag
    QHM_ParamsChanged = 3,   // Value 0: after load / settings; 2: note names changed
    QHM_RangeChanged = 8,    // Index = Value = controller + 1
    QHM_BeginCreate = 13,
    QHM_MenuEntry = 18,      // Index: parameter, Value: entry number; answers QMenuEntry* or 0
    QHM_ProgressHint = 22,   // Value: UTF-8 text
    QHM_EndCreate = 23,      // Value: QHM_EndCreateValue
    QHM_Identify = 29,       // the answer is not used
    QHM_MainWindow = 46,     // answers the host's main window handle
    QHM_Idle = 59,
    QHM_PathManager = 71,    // answers a QPathManager*
};
enum { QHM_EndCreateValue = 7565918 }; // 0x73725E

// Host events given to HandleEvent(EventId, Value, Flags).
enum { QEV_Pan = 2, QEV_Volume = 3, QEV_PitchCents = 4 };

// QueryVoice "What" codes.
enum { QVQ_Color = 2, QVQ_Velocity = 3, QVQ_ReleaseVelocity = 4 };

// ProcessParameter flag bits.
enum {
    QPP_Set = 0x1,
    QPP_Get = 0x2,
    QPP_Show = 0x4,
    QPP_Update = 0x10,
    QPP_FixedScale = 0x20,    // Value is 0..65536 and is mapped onto the parameter's range
    QPP_NoReactivate = 0x1000,
};

// GetItemName sections. Texts are written in the 8-bit code page Windows-1252 on every
// platform, zero-terminated, and cut to QItemNameCapacity bytes including the zero.
enum { QIN_ParamName = 0, QIN_ValueText = 1, QIN_NoteName = 2 };
enum { QItemNameCapacity = 256 };

// ResolvePath category of the plugin's data files and the size of its output buffer.
enum { QPathCategoryPluginData = 1020, QResolvePathCapacity = 1024 };

// ---------------------------------------------------------------------------------------
// [info] The plugin info record. Packed: the host reads it by these exact offsets.
#pragma pack(push, 1)
typedef struct QPlugInfo {
    int32_t SDKVersion;     // 0: 1
    const char* LongName;   // 4: UTF-8, "Quillon"
    const char* ShortName;  // 12: UTF-8, the same text
    int32_t Flags;          // 20: 0x00604050, the host's capability bits for this plugin
    int32_t NumParams;      // 24: 73
    int32_t Reserved[8];    // 28: further fields, all 0
} QPlugInfo;
#pragma pack(pop)

enum { QPlugInfoFlags = 0x00604050, QPlugNumParams = 73 };

// ---------------------------------------------------------------------------------------
// [com] COM IStream. Only Read and Write are used by the plugin; the rest keep the slots.
typedef struct QStream QStream;
typedef int32_t QHRESULT; // HRESULT: 0 is S_OK, 1 is S_FALSE, negative values are failures

typedef struct QStreamVTable {
    QHRESULT (*QueryInterface)(QStream* self, const void* iid, void** out);
    uint32_t (*AddRef)(QStream* self);
    uint32_t (*Release)(QStream* self);
    QHRESULT (*Read)(QStream* self, void* buffer, uint32_t count, uint32_t* done);
    QHRESULT (*Write)(QStream* self, const void* buffer, uint32_t count, uint32_t* done);
    QHRESULT (*Seek)(QStream* self, int64_t move, uint32_t origin, uint64_t* newPos);
    QHRESULT (*SetSize)(QStream* self, uint64_t size);
    QHRESULT (*CopyTo)(QStream* self, QStream* to, uint64_t count, uint64_t* read, uint64_t* written);
    QHRESULT (*Commit)(QStream* self, uint32_t flags);
    QHRESULT (*Revert)(QStream* self);
    QHRESULT (*LockRegion)(QStream* self, uint64_t offset, uint64_t count, uint32_t type);
    QHRESULT (*UnlockRegion)(QStream* self, uint64_t offset, uint64_t count, uint32_t type);
    QHRESULT (*Stat)(QStream* self, void* stat, uint32_t flags);
    QHRESULT (*Clone)(QStream* self, QStream** out);
} QStreamVTable;

struct QStream {
    const QStreamVTable* Vtbl;
};

// The host's path manager: a COM-shaped object whose seventh operation resolves a
// backslash-separated relative path of a category into a full UTF-8 path. It answers
// non-zero when it wrote a zero-terminated path into buffer (QResolvePathCapacity bytes).
// The plugin neither AddRefs nor Releases it: the host keeps it alive for the instance.
typedef struct QPathManager QPathManager;
typedef struct QPathManagerVTable {
    QHRESULT (*QueryInterface)(QPathManager* self, const void* iid, void** out);
    uint32_t (*AddRef)(QPathManager* self);
    uint32_t (*Release)(QPathManager* self);
    intptr_t (*Reserved3)(QPathManager* self);
    intptr_t (*Reserved4)(QPathManager* self);
    intptr_t (*Reserved5)(QPathManager* self);
    int32_t (*ResolvePath)(QPathManager* self, int32_t category, const char* relativePath,
                           intptr_t reserved1, intptr_t reserved2, char* buffer);
} QPathManagerVTable;

struct QPathManager {
    const QPathManagerVTable* Vtbl;
};

// ---------------------------------------------------------------------------------------
// [host] The host object. Its operation table comes first; the third pointer-sized word
// holds the host's application window handle.
typedef struct QHost QHost;

typedef struct QHostVTable {
    intptr_t (*HostRequest)(QHost* self, int64_t tag, int32_t id, int32_t index, intptr_t value);
    void (*NotifyParamEdited)(QHost* self, int64_t tag, int32_t paramIndex, int32_t value);
    void (*HostShowHint)(QHost* self, int64_t tag, const char* utf8Text);
    intptr_t (*Unused4)(QHost* self);
    intptr_t (*Unused5)(QHost* self);
    void (*EndVoice)(QHost* self, int64_t hostVoiceTag, int32_t minusOne);
    // What QVQ_Velocity / QVQ_ReleaseVelocity: an IEEE single 0..1 in the low 32 bits;
    // QVQ_Color: the note's colour 0..15.
    intptr_t (*QueryVoice)(QHost* self, int64_t hostVoiceTag, int32_t what, intptr_t zero1,
                           intptr_t zero2);
    void (*LockHost)(QHost* self);
    void (*UnlockHost)(QHost* self);
    // Message: a MIDI message word (see below), sign-extended to pointer size.
    void (*SendMidiMessage)(QHost* self, int64_t tag, intptr_t message);
} QHostVTable;

struct QHost {
    const QHostVTable* Vtbl;
    intptr_t Reserved;
    intptr_t AppWindow; // the host's application window handle (third pointer-sized word)
};

// MIDI message word: status and channel in bits 0-7, data 1 in bits 8-15, data 2 in bits
// 16-23 (0 for two-byte messages), output port 0-255 in bits 24-31.

// ---------------------------------------------------------------------------------------
// [records] The voice parameter record given to StartVoice: the pitch in cents relative
// to MIDI note 60 is an IEEE single at byte offset 28. The rest is the host's.
typedef struct QVoiceParams {
    uint8_t HostData[28];
    float PitchCents; // 28
} QVoiceParams;

// The record of plugin message 35 (editor snapshot), owned by the host. The host gives room
// for WidthAvailable x HeightAvailable x 3 bytes; the plugin writes a bottom-up 24-bit
// image with rows of exactly width x 3 bytes and reports the size it wrote.
typedef struct QSnapshotRecord {
    uint8_t* Pixels;         // 0
    int32_t WidthAvailable;  // 8
    int32_t HeightAvailable; // 12
    int32_t Unused;          // 16
    int32_t WidthWritten;    // 20: 0 on entry
    int32_t HeightWritten;   // 24
} QSnapshotRecord;

// A host menu entry, the answer of host message 18.
typedef struct QMenuEntry {
    const char* Name; // 0: UTF-8
    int32_t Flags;    // 8: bit 0 disabled, bit 1 checked
} QMenuEntry;

// ---------------------------------------------------------------------------------------
// [instance] What a host sees of an instance: the head of the object and its operation
// table. Slot n of the table is operation n + 1 of the plugin's class chain. The plugin
// builds the table itself, as a static table of functions that catch everything, so no
// exception ever crosses it and no compiler's layout of C++ classes decides a slot. The
// unsupported slots only hold the order and do nothing. Slots 21-23 are the plugin's own
// plumbing and are not meant to be called by a host.
//
// Threads. The user-interface thread of an instance is the thread that created it
// (CreatePlugInstance). DestroyInstance and plugin messages 0 (editor parenting), 23 (menu
// keys) and 35 (snapshot) belong to that thread: from another one, messages 0, 23 and 35
// do nothing and answer 0. Every other operation may come on any thread the host chooses
// (its audio thread too), but the host never makes two calls into one instance at once.
// What such a call changes in the editor reaches it on the user-interface thread.
typedef struct QPlugInstance QPlugInstance;

typedef struct QPlugVTable {
    void (*DestroyInstance)(QPlugInstance* self);                                         // 1
    intptr_t (*HandleMessage)(QPlugInstance* self, int32_t id, int32_t index, intptr_t value); // 2
    void (*EmptyHook)(QPlugInstance* self);                                               // 3
    void (*SaveRestoreState)(QPlugInstance* self, QStream* stream, uint8_t save);         // 4
    void (*GetItemName)(QPlugInstance* self, int32_t section, int32_t index, int32_t value,
                        char* buffer);                                                    // 5
    int32_t (*HandleEvent)(QPlugInstance* self, int32_t eventId, int32_t value, int32_t flags); // 6
    int32_t (*ProcessParameter)(QPlugInstance* self, int32_t index, int32_t value,
                                int32_t flags);                                           // 7
    void (*UnsupportedOpA)(QPlugInstance* self);                                          // 8
    void (*UnsupportedOpB)(QPlugInstance* self);                                          // 9
    void* (*StartVoice)(QPlugInstance* self, const QVoiceParams* params, int64_t hostVoiceTag); // 10
    void (*ReleaseVoice)(QPlugInstance* self, void* handle);                              // 11
    void (*FreeVoice)(QPlugInstance* self, void* handle);                                 // 12
    int32_t (*VoiceEvent)(QPlugInstance* self, void* handle, int32_t id, intptr_t value); // 13
    void (*UnsupportedOpC[7])(QPlugInstance* self);                                       // 14-20
    // A zero-terminated UTF-16 text for the host's hint bar.
    void (*SendHintToHost)(QPlugInstance* self, const uint16_t* text);                    // 21
    // The plugin's folder name, zero-terminated UTF-16, owned by the instance.
    const uint16_t* (*PluginFolderName)(QPlugInstance* self);                             // 22
    void (*EditorTick)(QPlugInstance* self);                                              // 23
} QPlugVTable;

enum { QPlugVTableSlots = 23 };

// The instance object starts with its operation table, then the host-facing fields; what
// follows them is the plugin's.
struct QPlugInstance {
    const QPlugVTable* Vtbl;
    int64_t Tag;              // the host's identifier given at creation
    const QPlugInfo* Info;    // the plugin info record
    intptr_t EditorHandle;    // the window of the shown editor, 0 while none was shown
};

// ---------------------------------------------------------------------------------------
// [export] The library's one export.
#define QUILLON_FACTORY_NAME "CreatePlugInstance"
typedef QPlugInstance* (*QCreatePlugInstanceFn)(QHost* host, int64_t tag);

#ifdef __cplusplus
} // extern "C"

static_assert(offsetof(QPlugInfo, LongName) == 4 && offsetof(QPlugInfo, ShortName) == 12 &&
                  offsetof(QPlugInfo, Flags) == 20 && offsetof(QPlugInfo, NumParams) == 24 &&
                  offsetof(QPlugInfo, Reserved) == 28,
              "plugin info record offsets");
static_assert(offsetof(QVoiceParams, PitchCents) == 28, "voice pitch at offset 28");
static_assert(offsetof(QSnapshotRecord, WidthAvailable) == 8 &&
                  offsetof(QSnapshotRecord, WidthWritten) == 20 &&
                  offsetof(QSnapshotRecord, HeightWritten) == 24,
              "snapshot record offsets");
static_assert(offsetof(QMenuEntry, Flags) == 8, "menu entry flags at offset 8");
static_assert(offsetof(QHost, AppWindow) == 2 * sizeof(void*), "application window word");
static_assert(offsetof(QPathManagerVTable, ResolvePath) == 6 * sizeof(void*),
              "ResolvePath is the seventh operation");
static_assert(offsetof(QStreamVTable, Read) == 3 * sizeof(void*) &&
                  offsetof(QStreamVTable, Write) == 4 * sizeof(void*),
              "IStream keeps the COM layout");
// Every slot of the operation table at its place: slot n at (n - 1) pointers.
#define QUILLON_SLOT(field, n) \
    static_assert(offsetof(QPlugVTable, field) == ((n) - 1) * sizeof(void*), #field " is slot " #n)
QUILLON_SLOT(DestroyInstance, 1);
QUILLON_SLOT(HandleMessage, 2);
QUILLON_SLOT(EmptyHook, 3);
QUILLON_SLOT(SaveRestoreState, 4);
QUILLON_SLOT(GetItemName, 5);
QUILLON_SLOT(HandleEvent, 6);
QUILLON_SLOT(ProcessParameter, 7);
QUILLON_SLOT(UnsupportedOpA, 8);
QUILLON_SLOT(UnsupportedOpB, 9);
QUILLON_SLOT(StartVoice, 10);
QUILLON_SLOT(ReleaseVoice, 11);
QUILLON_SLOT(FreeVoice, 12);
QUILLON_SLOT(VoiceEvent, 13);
QUILLON_SLOT(UnsupportedOpC, 14);
QUILLON_SLOT(SendHintToHost, 21);
QUILLON_SLOT(PluginFolderName, 22);
QUILLON_SLOT(EditorTick, 23);
#undef QUILLON_SLOT
static_assert(sizeof(QPlugVTable) == QPlugVTableSlots * sizeof(void*), "23 operation slots");
static_assert(offsetof(QPlugInstance, Tag) == sizeof(void*) && offsetof(QPlugInstance, Info) == 16 &&
                  offsetof(QPlugInstance, EditorHandle) == 24,
              "instance head: table, tag, info, editor handle");
#endif

#endif
