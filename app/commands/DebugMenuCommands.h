#pragma once
// The Debug menu's command, which exists only in builds made for debugging: a test order made on
// the ordering service, its records shown as the service answered them. Main thread only.
#if ORVIX_DEBUG_OUTPUT

class DebugMenuCommands {
public:
    bool _DebugDirectCreateOrder_Action();
};

#endif
