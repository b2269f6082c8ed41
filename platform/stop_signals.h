#pragma once

#include "platform/stop_event.h"

namespace platform {

// From now on, a request to end the program (Ctrl+C, a plain kill) sets the event instead of
// ending it at once, so that a job can stop cleanly. The event must live until the process
// ends. False when the system refused.
bool SetOnStopRequest(StopEvent& event);

// Whether such a request has come since SetOnStopRequest.
bool StopWasRequested();

} // namespace platform
