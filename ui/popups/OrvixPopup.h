#pragma once
// A panel shown over a window's flat interface in a popup layer (OrvixPopupLayer). Its subclasses
// size themselves and hold their controls; the layer places them.
#include "ui/core/FlatUIObject.h"

class OrvixPopup : public FlatUIObject {};
