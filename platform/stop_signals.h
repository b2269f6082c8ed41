// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/stop_event.h"

namespace platform {

// From now on, a request to end the program (Ctrl+C, a plain kill, a closed terminal or a dropped
// connection) sets the event instead of ending it at once, so that a job can stop cleanly; a
// request the program was started to ignore (nohup, a script's background job) stays ignored.
// A write to a pipe that nobody reads any more fails instead of ending the program. The event
// must live until the process ends. False when the system refused.
bool SetOnStopRequest(StopEvent& event);

// Whether such a request has come since SetOnStopRequest.
bool StopWasRequested();

} // namespace platform
