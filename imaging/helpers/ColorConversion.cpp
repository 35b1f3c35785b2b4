#include "imaging/helpers/ColorConversion.h"

#include "core/types/FException.h"
#include "imaging/helpers/ColorProfiles.h"

#include <lcms2.h>

#include <vector>

namespace ImageHelper {

namespace {

const std::string kFailed = "The colours could not be converted between the profiles: ";

struct ProfileHandle {
    cmsHPROFILE handle = nullptr;
    explicit ProfileHandle(const std::string& data)
        : handle(cmsOpenProfileFromMem(data.data(), static_cast<cmsUInt32Number>(data.size()))) {}
    ~ProfileHandle() {
        if (handle)
            cmsCloseProfile(handle);
    }
    ProfileHandle(const ProfileHandle&) = delete;
    ProfileHandle& operator=(const ProfileHandle&) = delete;
};

// The transform between two profiles for rows of R, G, B, T bytes (or gray bytes), or why there
// is none.
struct Transform {
    cmsHTRANSFORM handle = nullptr;
    bool inputGray = false;
    bool outputGray = false;
    std::string problem;
};

Transform MakeTransform(const std::string& inputData, const std::string& outputData) {
    Transform made;
    ProfileHandle input(inputData);
    ProfileHandle output(outputData);
    if (!input.handle || !output.handle) {
        made.problem = std::string(input.handle ? "the output" : "the input") + " profile cannot be read";
        return made;
    }
    // As numbers: a damaged header can name a colour space the enumeration does not list.
    const cmsUInt32Number inputSpace = cmsGetColorSpace(input.handle);
    const cmsUInt32Number outputSpace = cmsGetColorSpace(output.handle);
    made.inputGray = inputSpace == cmsSigGrayData;
    made.outputGray = outputSpace == cmsSigGrayData;
    const bool inputRgb = inputSpace == cmsSigRgbData;
    const bool outputRgb = outputSpace == cmsSigRgbData;
    if ((!made.inputGray && !inputRgb) || (!made.outputGray && !outputRgb)) {
        made.problem = "only RGB and gray profiles apply to these pixels";
        return made;
    }
    const bool rgbToRgb = !made.inputGray && !made.outputGray;
    made.handle = cmsCreateTransform(input.handle, made.inputGray ? TYPE_GRAY_8 : TYPE_RGBA_8, output.handle,
                                     made.outputGray ? TYPE_GRAY_8 : TYPE_RGBA_8, kColorIntent,
                                     kColorFlags | (rgbToRgb ? cmsFLAGS_COPY_ALPHA : 0));
    if (!made.handle)
        made.problem = "no transform between them";
    return made;
}

// Converts rows of R, G, B, T bytes (T the transparency, passed through) in place.
class RowTransform {
public:
    RowTransform(const std::string& inputData, const std::string& outputData) {
        Transform made = MakeTransform(inputData, outputData);
        if (!made.handle)
            throw FException(kFailed + made.problem);
        mTransform = made.handle;
        mInputGray = made.inputGray;
        mOutputGray = made.outputGray;
    }
    ~RowTransform() { cmsDeleteTransform(mTransform); }
    RowTransform(const RowTransform&) = delete;
    RowTransform& operator=(const RowTransform&) = delete;

    void Convert(std::uint8_t* rgbt, int width) {
        const auto n = static_cast<std::size_t>(width);
        if (!mInputGray && !mOutputGray) {
            cmsDoTransform(mTransform, rgbt, rgbt, static_cast<cmsUInt32Number>(width));
            return;
        }
        mIn.resize(n * 4);
        mOut.resize(n * 4);
        if (mInputGray)
            for (std::size_t i = 0; i < n; ++i)
                mIn[i] = rgbt[i * 4 + 1];
        cmsDoTransform(mTransform, mInputGray ? mIn.data() : rgbt, mOut.data(),
                       static_cast<cmsUInt32Number>(width));
        for (std::size_t i = 0; i < n; ++i) {
            if (mOutputGray) {
                rgbt[i * 4] = rgbt[i * 4 + 1] = rgbt[i * 4 + 2] = mOut[i];
            } else {
                rgbt[i * 4] = mOut[i * 4];
                rgbt[i * 4 + 1] = mOut[i * 4 + 1];
                rgbt[i * 4 + 2] = mOut[i * 4 + 2];
            }
        }
    }

private:
    cmsHTRANSFORM mTransform = nullptr;
    bool mInputGray = false;
    bool mOutputGray = false;
    std::vector<std::uint8_t> mIn, mOut;
};

} // namespace

bool SameOrMissingProfiles(const std::string& inputProfileData, const std::string& outputProfileData) {
    return inputProfileData.empty() || outputProfileData.empty() || inputProfileData == outputProfileData;
}

std::string ConversionProblem(const std::string& inputProfileData, const std::string& outputProfileData) {
    Transform made = MakeTransform(inputProfileData, outputProfileData);
    if (made.handle)
        cmsDeleteTransform(made.handle);
    return made.problem;
}

std::shared_ptr<platform::Picture> ConvertColorProfile(const std::shared_ptr<platform::Picture>& picture,
                                                       const std::string& inputProfileData,
                                                       const std::string& outputProfileData) {
    if (!picture || SameOrMissingProfiles(inputProfileData, outputProfileData))
        return picture;
    RowTransform transform(inputProfileData, outputProfileData);
    auto result = picture->Clone();
    const bool alpha = result->HasAlphaChannel();
    const int width = result->Width();
    std::vector<std::uint8_t> rgbt(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < result->Height(); ++y) {
        std::uint32_t* row = result->Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (alpha && a != 255 && a != 0) { // rows of alpha pictures are premultiplied
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            auto* d = &rgbt[static_cast<std::size_t>(x) * 4];
            d[0] = static_cast<std::uint8_t>(std::min(r, 255u));
            d[1] = static_cast<std::uint8_t>(std::min(g, 255u));
            d[2] = static_cast<std::uint8_t>(std::min(b, 255u));
            d[3] = static_cast<std::uint8_t>(a);
        }
        transform.Convert(rgbt.data(), width);
        for (int x = 0; x < width; ++x) {
            const auto* s = &rgbt[static_cast<std::size_t>(x) * 4];
            std::uint32_t r = s[0], g = s[1], b = s[2];
            const std::uint32_t a = s[3];
            if (alpha) {
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return result;
}

void ConvertStoreColors(PixelStore& store, const std::string& inputProfileData,
                        const std::string& outputProfileData) {
    if (SameOrMissingProfiles(inputProfileData, outputProfileData))
        return;
    if (!store.HasBlue())
        throw FException(kFailed + "the picture has no colour channels");
    RowTransform transform(inputProfileData, outputProfileData);
    const int width = store.Width();
    const int stride = store.PixelStride();
    const bool alpha = store.HasAlpha();
    std::vector<std::uint8_t> rgbt(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < store.Height(); ++y) {
        std::uint8_t* row = store.PixelRow(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * stride;
            auto* d = &rgbt[static_cast<std::size_t>(x) * 4];
            d[0] = p[0];
            d[1] = p[1];
            d[2] = p[2];
            d[3] = alpha ? p[3] : 0;
        }
        transform.Convert(rgbt.data(), width);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = row + static_cast<std::size_t>(x) * stride;
            const auto* s = &rgbt[static_cast<std::size_t>(x) * 4];
            p[0] = s[0];
            p[1] = s[1];
            p[2] = s[2];
        }
    }
}

const std::string& DefaultProfileData() {
    return SRGBProfile();
}

} // namespace ImageHelper
