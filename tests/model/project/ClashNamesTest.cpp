// The names the import gives a second photograph of a name the project holds, and the camera's
// name read back from them: only a name numbered as the import numbers it, beside a file that
// keeps the camera's name, counts as renamed.
#include "model/project/ClashNames.h"

#include <gtest/gtest.h>

TEST(ClashNames, TheNumberGoesBeforeTheExtension) {
    EXPECT_EQ(ClashNames::Numbered("IMG_0015.JPG", 2), "IMG_0015 (2).JPG");
    EXPECT_EQ(ClashNames::Numbered("x.jpg.jpg", 3), "x.jpg (3).jpg");
    EXPECT_EQ(ClashNames::Numbered("README", 2), "README (2)");
}

TEST(ClashNames, TheCamerasNameIsReadBackOnlyFromANameTheImportNumbered) {
    const struct {
        const char* fileName;
        const char* onDisk;
        const char* camera;
    } cases[] = {
        {"IMG_0015 (2).JPG", "IMG_0015.JPG", "IMG_0015.JPG"},
        {"IMG_0015 (12).JPG", "IMG_0015.JPG", "IMG_0015.JPG"},
        {"IMG_0015.JPG", "IMG_0015.JPG", ""},     // never renamed
        {"Party (2).jpg", "Party (2).jpg", ""},   // the photographer's own name
        {"IMG_0015 (2).JPG", "IMG_0016.JPG", ""}, // another file
        {"IMG_0015 (2).jpg", "IMG_0015.JPG", ""}, // not the import's spelling
        {"IMG_0015 (1).JPG", "IMG_0015.JPG", ""}, // the import starts at 2
        {"IMG_0015 (02).JPG", "IMG_0015.JPG", ""},
        {"IMG_0015 (x).JPG", "IMG_0015.JPG", ""},
        {"IMG_0015 ().JPG", "IMG_0015.JPG", ""},
        {"IMG_0015 (2).JPG", "", ""}, // no stored path
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClashNames::NameBeforeClash(c.fileName, c.onDisk), c.camera)
            << c.fileName << " / " << c.onDisk;
}
