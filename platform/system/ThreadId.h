// The calling thread's identity, as the system numbers its threads.
//
// Unlike std::this_thread::get_id() it asks the system alone: on Windows the threads
// library of a statically linked runtime would give every thread that asks a record of its
// own (an event and a duplicate of the thread's handle), kept until that thread ends, even
// when the library that asked is unloaded long before. Two live threads never share an
// identity; a thread that has ended may pass its number on. Any thread.
#pragma once

#include <cstdint>

namespace quillon::platform {

using TThreadId = uint64_t;

TThreadId CurrentThreadId();

} // namespace quillon::platform
