#pragma once
// The drop-down content of the album summary bar's "AUTO DESIGN" button, which designs the
// current album automatically. Least form until the automatic album design is built: it keeps
// the filter set the summary bar hands it and announces a finished design (AutoDesignComplete);
// it designs nothing and draws nothing of its own. Main thread only.
#include "ui/core/Delegates.h"
#include "ui/styled/DropDownContent.h"

#include <memory>

class ImageFilterSet;

class AutoDesignPanel : public v7Controls::DropDown::Content {
public:
    inline static constexpr int kWidth = 300;
    inline static constexpr int kHeight = 120;

    AutoDesignPanel();

    // The filter set of the image well; designs from the filtered images use it.
    const std::shared_ptr<ImageFilterSet>& Filter() const { return mFilter; }
    void SetFilter(std::shared_ptr<ImageFilterSet> filter) { mFilter = std::move(filter); }

    // Raised with the panel at the end of a design.
    Delegates<AutoDesignPanel&>& AutoDesignComplete() { return mAutoDesignComplete; }

private:
    std::shared_ptr<ImageFilterSet> mFilter;
    Delegates<AutoDesignPanel&> mAutoDesignComplete;
};
