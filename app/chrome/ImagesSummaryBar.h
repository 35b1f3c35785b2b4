#pragma once
// The bar above a module's image well. Least form until the designer chrome is built: an empty
// flat object a module view keeps beside its well.
#include "ui/core/FlatUIObject.h"

class ImagesSummaryBar : public FlatUIObject {};
