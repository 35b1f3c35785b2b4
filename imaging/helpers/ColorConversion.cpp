#include "imaging/helpers/ColorConversion.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/RowBands.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ImageHelper {

namespace {

const std::string kFailed = "The colours could not be converted between the profiles: ";

struct ProfileHandle {
    cmsHPROFILE handle = nullptr;
    explicit ProfileHandle(const std::string& data, cmsContext context = nullptr)
        : handle(cmsOpenProfileFromMemTHR(context, data.data(), static_cast<cmsUInt32Number>(data.size()))) {}
    ~ProfileHandle() {
        if (handle)
            cmsCloseProfile(handle);
    }
    ProfileHandle(const ProfileHandle&) = delete;
    ProfileHandle& operator=(const ProfileHandle&) = delete;
};

// The colour library converts 8-bit pixels between two profiles of colorants and tone curves by
// tables: each input byte through its tone curve into fixed point (14 bits of fraction), one matrix
// in that fixed point, and each result through a table of the output curves straight to a byte. It
// calls three functions for every pixel, which cost it several times the arithmetic. The tables
// are worked out here from the pipeline the library optimises, with its own arithmetic, and the
// rows converted by them in one loop: the bytes are the library's own, which a check of a few
// thousand colours against the library's transform confirms before the tables are used.
struct MatrixShaper8 {
    std::int32_t in[3][256] = {};
    std::int32_t matrix[3][3] = {};
    std::int32_t offset[3] = {};
    std::uint8_t out[3][16385] = {};
    // What each level of input channel j adds to the three sums, matrix[c][j] * in[j][level] in
    // lane c; the first channel's with the offsets and the rounding too. The library's sums are
    // the same integers added in another order.
    alignas(16) std::int32_t terms[3][256][4] = {};

    // Works the terms out from the tables (which must not overflow 32 bits, see FitsInt32).
    void Prepare() {
        for (int j = 0; j < 3; ++j)
            for (int level = 0; level < 256; ++level)
                for (int c = 0; c < 3; ++c)
                    terms[j][level][c] = matrix[c][j] * in[j][level] + (j == 0 ? offset[c] + 0x2000 : 0);
    }

    // Converts `width` pixels of four bytes in place, red, green and blue at the offsets; the
    // fourth byte is left as it is.
    void Convert(std::uint8_t* pixels, int width, int red, int green, int blue) const {
#if defined(__SSE2__)
        const __m128i most = _mm_set1_epi32(16384);
        const auto term = [&](int j, std::uint8_t level) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(terms[j][level]));
        };
        for (int x = 0; x < width; ++x, pixels += 4) {
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(term(0, pixels[red]), term(1, pixels[green])),
                                              term(2, pixels[blue]));
            __m128i level = _mm_srai_epi32(sum, 14);
            level = _mm_andnot_si128(_mm_srai_epi32(level, 31), level);
            const __m128i over = _mm_cmpgt_epi32(level, most);
            level = _mm_or_si128(_mm_and_si128(over, most), _mm_andnot_si128(over, level));
            const std::uint8_t outRed = out[0][_mm_cvtsi128_si32(level)];
            const std::uint8_t outGreen = out[1][_mm_cvtsi128_si32(_mm_srli_si128(level, 4))];
            const std::uint8_t outBlue = out[2][_mm_cvtsi128_si32(_mm_srli_si128(level, 8))];
            pixels[red] = outRed;
            pixels[green] = outGreen;
            pixels[blue] = outBlue;
        }
#else
        const auto level = [](std::int32_t sum) {
            const std::int32_t shifted = sum >> 14;
            return shifted < 0 ? 0 : (shifted > 16384 ? 16384 : shifted);
        };
        for (int x = 0; x < width; ++x, pixels += 4) {
            const std::int32_t* r = terms[0][pixels[red]];
            const std::int32_t* g = terms[1][pixels[green]];
            const std::int32_t* b = terms[2][pixels[blue]];
            const std::uint8_t outRed = out[0][level(r[0] + g[0] + b[0])];
            const std::uint8_t outGreen = out[1][level(r[1] + g[1] + b[1])];
            const std::uint8_t outBlue = out[2][level(r[2] + g[2] + b[2])];
            pixels[red] = outRed;
            pixels[green] = outGreen;
            pixels[blue] = outBlue;
        }
#endif
    }
};

// The library's rounding of a double to 16 bits, saturated: to the nearest 1/65536 first, then down.
std::uint16_t SaturatedWord(double d) {
    d += 0.5;
    if (d <= 0)
        return 0;
    if (d >= 65535.0)
        return 0xFFFF;
    double shifted = d - 32767.0 + 68719476736.0 * 1.5;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &shifted, sizeof bits);
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(low >> 16) + 32767u);
}

std::int32_t ToFixed14(double value) {
    return static_cast<std::int32_t>(std::floor(value * 16384.0 + 0.5));
}

// Watches the library optimise the pipelines of transforms made in a context it is registered in:
// on the thread that asked (Watching), the tables of the last pipeline of 8-bit RGB rows the
// library turns into its matrix evaluation are kept. It optimises nothing itself.
class MatrixShaperTables {
public:
    static cmsPluginOptimization& Plugin() {
        static cmsPluginOptimization plugin{
            {cmsPluginMagicNumber, LCMS_VERSION, cmsPluginOptimizationSig, nullptr}, &Watch};
        return plugin;
    }

    // While it exists, the tables of this thread's transform go into `tables` (emptied when its
    // pipeline has none).
    class Watching {
    public:
        explicit Watching(std::unique_ptr<MatrixShaper8>& tables) { tTables = &tables; }
        ~Watching() { tTables = nullptr; }
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;
    };

private:
    static bool EightBitRgb(cmsUInt32Number format) {
        return T_CHANNELS(format) == 3 && T_BYTES(format) == 1 && !T_FLOAT(format) && !T_PLANAR(format);
    }

    // Whether no sum of the fixed-point matrix leaves 32 bits.
    static bool FitsInt32(const MatrixShaper8& tables) {
        std::int64_t mostIn = 0;
        for (const auto& curve : tables.in)
            for (const std::int32_t level : curve)
                mostIn = std::max<std::int64_t>(mostIn, std::llabs(level));
        for (int c = 0; c < 3; ++c) {
            std::int64_t most = std::llabs(tables.offset[c]) + 0x2000;
            for (int j = 0; j < 3; ++j)
                most += std::llabs(tables.matrix[c][j]) * mostIn;
            if (most >= (std::int64_t{1} << 31))
                return false;
        }
        return true;
    }

    // As the library's matrix-shaper optimisation reads the pipeline: curves, one or two 3 x 3
    // matrices (the first without an offset) and curves, the matrix not an identity.
    static std::unique_ptr<MatrixShaper8> TablesOf(const cmsPipeline* pipeline) {
        cmsStage* curves1 = nullptr;
        cmsStage* matrix1 = nullptr;
        cmsStage* matrix2 = nullptr;
        cmsStage* curves2 = nullptr;
        cmsMAT3 product{};
        const cmsFloat64Number* offset = nullptr;
        if (cmsPipelineCheckAndRetreiveStages(pipeline, 4, cmsSigCurveSetElemType, cmsSigMatrixElemType,
                                              cmsSigMatrixElemType, cmsSigCurveSetElemType, &curves1,
                                              &matrix1, &matrix2, &curves2)) {
            const auto* first = static_cast<const _cmsStageMatrixData*>(cmsStageData(matrix1));
            const auto* second = static_cast<const _cmsStageMatrixData*>(cmsStageData(matrix2));
            if (first->Offset)
                return nullptr;
            _cmsMAT3per(&product, reinterpret_cast<const cmsMAT3*>(second->Double),
                        reinterpret_cast<const cmsMAT3*>(first->Double));
            offset = second->Offset;
        } else if (cmsPipelineCheckAndRetreiveStages(pipeline, 3, cmsSigCurveSetElemType,
                                                     cmsSigMatrixElemType, cmsSigCurveSetElemType, &curves1,
                                                     &matrix1, &curves2)) {
            const auto* only = static_cast<const _cmsStageMatrixData*>(cmsStageData(matrix1));
            std::memcpy(&product, only->Double, sizeof product);
            offset = only->Offset;
        } else {
            return nullptr;
        }
        if (_cmsMAT3isIdentity(&product) && !offset)
            return nullptr;
        const auto* inCurves = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(curves1));
        const auto* outCurves = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(curves2));
        if (inCurves->nCurves != 3 || outCurves->nCurves != 3)
            return nullptr;
        auto tables = std::make_unique<MatrixShaper8>();
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 256; ++i) {
                const float y = cmsEvalToneCurveFloat(inCurves->TheCurves[c], static_cast<float>(i / 255.0));
                tables->in[c][i] = y < 131072.0 ? ToFixed14(y) : 0x7FFFFFFF;
            }
            for (int i = 0; i < 16385; ++i) {
                float value = cmsEvalToneCurveFloat(outCurves->TheCurves[c], static_cast<float>(i / 16384.0));
                value = std::clamp(value, 0.0f, 1.0f);
                const std::uint32_t word = SaturatedWord(value * 65535.0);
                tables->out[c][i] = static_cast<std::uint8_t>(((word * 65281u + 8388608u) >> 24) & 0xFFu);
            }
            for (int j = 0; j < 3; ++j)
                tables->matrix[c][j] = ToFixed14(product.v[c].n[j]);
            tables->offset[c] = offset ? ToFixed14(offset[c]) : 0;
        }
        if (!FitsInt32(*tables))
            return nullptr;
        tables->Prepare();
        return tables;
    }

    static cmsBool Watch(cmsPipeline** pipeline, cmsUInt32Number, cmsUInt32Number* input,
                         cmsUInt32Number* output, cmsUInt32Number*) {
        if (tTables && EightBitRgb(*input) && EightBitRgb(*output))
            *tTables = TablesOf(*pipeline);
        return FALSE;
    }

    static thread_local std::unique_ptr<MatrixShaper8>* tTables;
};

thread_local std::unique_ptr<MatrixShaper8>* MatrixShaperTables::tTables = nullptr;

// Transforms into the working profile. Its tone curves are tables, and the colour library inverts
// a table by searching it for every entry of the inverse, each time it builds a transform into the
// profile: most of what a new transform costs, met again for every photograph whose embedded
// profile the import has not seen yet. These transforms are made in a context of their own, whose
// link for the conversion's intent asks the library's own linking for the pipeline with a stand-in
// of the working profile in its place: the same bytes, with straight tone curves, which the library
// inverts by formula. Colorants, white and black (the curves start at 0 in both) are the working
// profile's, so the pipeline differs from the one the library builds for the working profile in its
// last stage only, the inverted curves, and that is replaced by the working profile's own inverted
// curves, worked out once. The pixels are the very ones the library's own transform gives.
class WorkingProfileLinks {
public:
    static WorkingProfileLinks& Instance() {
        static WorkingProfileLinks links;
        return links;
    }

    // The context transforms into the working profile are made in; it lives as long as the
    // program, as the transforms kept in it may.
    cmsContext Context() const { return mContext; }

    // While it exists, `output` (a handle of the working profile) is the output of the transform
    // this thread is making in the context.
    class Making {
    public:
        explicit Making(cmsHPROFILE output) { tOutput = output; }
        ~Making() { tOutput = nullptr; }
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;
    };

private:
    WorkingProfileLinks() {
        static cmsPluginRenderingIntent intent{
            {cmsPluginMagicNumber, LCMS_VERSION, cmsPluginRenderingIntentSig, nullptr},
            kColorIntent,
            &Link,
            "working"};
        // Its transforms of 8-bit rows convert them by the library's tables in a loop of their own.
        intent.base.Next = &MatrixShaperTables::Plugin().base;
        mContext = cmsCreateContext(&intent, nullptr);
        if (!mContext)
            return;
        const ProfileHandle working(SRGBProfile(), mContext);
        if (!IsPlainMatrixShaper(working.handle))
            return;
        cmsToneCurve* inverted[3] = {};
        for (int channel = 0; channel < 3; ++channel) {
            const auto* curve =
                static_cast<const cmsToneCurve*>(cmsReadTag(working.handle, kCurveTags[channel]));
            if (curve && cmsEvalToneCurve16(curve, 0) == 0 && cmsEvalToneCurveFloat(curve, 0) == 0)
                inverted[channel] = cmsReverseToneCurve(curve);
        }
        if (inverted[0] && inverted[1] && inverted[2])
            mInverted = cmsStageAllocToneCurves(mContext, 3, inverted);
        for (cmsToneCurve* curve : inverted)
            if (curve)
                cmsFreeToneCurve(curve);
    }

    static constexpr cmsTagSignature kCurveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};

    // An RGB profile whose output direction the library builds from its colorants and tone curves
    // (no table for that direction), read through the XYZ connection space.
    static bool IsPlainMatrixShaper(cmsHPROFILE profile) {
        if (!profile || cmsGetColorSpace(profile) != cmsSigRgbData || cmsGetPCS(profile) != cmsSigXYZData ||
            !cmsIsMatrixShaper(profile))
            return false;
        for (const cmsTagSignature table :
             {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag, cmsSigBToD0Tag, cmsSigBToD1Tag, cmsSigBToD2Tag})
            if (cmsIsTag(profile, table))
                return false;
        return true;
    }

    // The working profile with straight tone curves, in the context.
    cmsHPROFILE StandIn() const {
        const std::string& working = SRGBProfile();
        cmsHPROFILE standIn =
            cmsOpenProfileFromMemTHR(mContext, working.data(), static_cast<cmsUInt32Number>(working.size()));
        cmsToneCurve* straight = cmsBuildGamma(mContext, 1.0);
        bool written = standIn && straight;
        for (const cmsTagSignature tag : kCurveTags)
            written = written && cmsWriteTag(standIn, tag, straight);
        if (straight)
            cmsFreeToneCurve(straight);
        if (!written || !IsPlainMatrixShaper(standIn)) {
            if (standIn)
                cmsCloseProfile(standIn);
            return nullptr;
        }
        return standIn;
    }

    // The pipeline the library links for the stand-in, its inverted curves replaced by the working
    // profile's; none when the stand-in's pipeline does not end in them.
    cmsPipeline* LinkThroughStandIn(cmsContext context, cmsUInt32Number intents[], cmsHPROFILE input,
                                    cmsBool bpc[], cmsFloat64Number adaptation[],
                                    cmsUInt32Number flags) const {
        cmsHPROFILE standIn = StandIn();
        if (!standIn)
            return nullptr;
        cmsHPROFILE profiles[2] = {input, standIn};
        cmsPipeline* pipeline = _cmsDefaultICCintents(context, 2, intents, profiles, bpc, adaptation, flags);
        cmsCloseProfile(standIn);
        if (!pipeline)
            return nullptr;
        cmsStage* last = nullptr;
        cmsPipelineUnlinkStage(pipeline, cmsAT_END, &last);
        const bool curves = last && cmsStageType(last) == cmsSigCurveSetElemType &&
                            cmsStageInputChannels(last) == 3 && cmsStageOutputChannels(last) == 3;
        if (last)
            cmsStageFree(last);
        cmsStage* inverted = curves ? cmsStageDup(mInverted) : nullptr;
        if (!inverted || !cmsPipelineInsertStage(pipeline, cmsAT_END, inverted)) {
            if (inverted)
                cmsStageFree(inverted);
            cmsPipelineFree(pipeline);
            return nullptr;
        }
        return pipeline;
    }

    // The library's signature for a link; it changes none of the arrays.
    static cmsPipeline* Link(cmsContext context, cmsUInt32Number count, cmsUInt32Number intents[],
                             cmsHPROFILE profiles[], cmsBool bpc[], cmsFloat64Number adaptation[],
                             cmsUInt32Number flags) {
        const auto& links = Instance();
        if (count == 2 && profiles[1] == tOutput && links.mInverted)
            if (cmsPipeline* pipeline =
                    links.LinkThroughStandIn(context, intents, profiles[0], bpc, adaptation, flags))
                return pipeline;
        // Every other link (the library's own, such as the black point's, included) as the library
        // makes it.
        return _cmsDefaultICCintents(context, count, intents, profiles, bpc, adaptation, flags);
    }

    static thread_local cmsHPROFILE tOutput;
    cmsContext mContext = nullptr;
    cmsStage* mInverted = nullptr; // the working profile's inverted curves, in the context
};

thread_local cmsHPROFILE WorkingProfileLinks::tOutput = nullptr;

// How the colour bytes of a pixel lie in the rows converted: R, G, B, T (the large pictures'
// rows, unpacked) or B, G, R, A (the platform's opaque 32-bit words as they lie in memory).
enum class RowLayout { RGBT, BGRA };

// The transform between two profiles for rows of four bytes a pixel in the layout (or gray
// bytes), or why there is none. Without the one-pixel cache, one transform serves several
// threads at once.
struct Transform {
    cmsHTRANSFORM handle = nullptr;
    bool inputGray = false;
    bool outputGray = false;
    std::string problem;
    // The library's own tables for RGB rows, converted by them in one loop; none when the library
    // evaluates the transform otherwise.
    std::unique_ptr<const MatrixShaper8> tables;
    int red = 0; // where red, green and blue lie in a pixel's four bytes
    int green = 1;
    int blue = 2;
};

// Whether the tables give the transform's own bytes for a few thousand colours: every level of
// each channel beside varied others, and colours spread over the whole cube.
bool SameAsLibrary(const Transform& made) {
    constexpr int kSpread = 4096;
    std::vector<std::uint8_t> colours;
    colours.reserve((256 * 3 + kSpread) * 4);
    const auto add = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        std::uint8_t pixel[4] = {};
        pixel[made.red] = static_cast<std::uint8_t>(r);
        pixel[made.green] = static_cast<std::uint8_t>(g);
        pixel[made.blue] = static_cast<std::uint8_t>(b);
        pixel[3] = 0xFF;
        colours.insert(colours.end(), pixel, pixel + 4);
    };
    for (std::uint32_t v = 0; v < 256; ++v) {
        add(v, v * 7 + 3, v * 13 + 5);
        add(v * 11 + 1, v, v * 5 + 9);
        add(v * 3 + 7, v * 17 + 2, v);
    }
    for (std::uint32_t i = 0; i < kSpread; ++i) {
        std::uint32_t h = i * 2654435761u;
        h ^= h >> 15;
        h *= 0x5bd1e995u;
        add(h, h >> 8, h >> 16);
    }
    std::vector<std::uint8_t> library(colours.size());
    const auto count = static_cast<cmsUInt32Number>(colours.size() / 4);
    cmsDoTransform(made.handle, colours.data(), library.data(), count);
    made.tables->Convert(colours.data(), static_cast<int>(count), made.red, made.green, made.blue);
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (i % 4 != 3 && colours[i] != library[i])
            return false;
    return true;
}

Transform MakeTransform(const std::string& inputData, const std::string& outputData, RowLayout layout) {
    Transform made;
    const bool intoWorking = outputData == SRGBProfile();
    const cmsContext context = intoWorking ? WorkingProfileLinks::Instance().Context() : nullptr;
    ProfileHandle input(inputData, context);
    ProfileHandle output(outputData, context);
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
    const cmsUInt32Number rgbType = layout == RowLayout::BGRA ? TYPE_BGRA_8 : TYPE_RGBA_8;
    const WorkingProfileLinks::Making making(intoWorking ? output.handle : nullptr);
    std::unique_ptr<MatrixShaper8> tables;
    {
        const MatrixShaperTables::Watching watching(tables);
        made.handle =
            cmsCreateTransformTHR(context, input.handle, made.inputGray ? TYPE_GRAY_8 : rgbType,
                                  output.handle, made.outputGray ? TYPE_GRAY_8 : rgbType, kColorIntent,
                                  kColorFlags | cmsFLAGS_NOCACHE | (rgbToRgb ? cmsFLAGS_COPY_ALPHA : 0));
    }
    if (!made.handle) {
        made.problem = "no transform between them";
        return made;
    }
    if (tables && rgbToRgb) {
        made.tables = std::move(tables);
        if (layout == RowLayout::BGRA) {
            made.red = 2;
            made.blue = 0;
        }
        if (!SameAsLibrary(made))
            made.tables.reset();
    }
    return made;
}

// Converts rows of four bytes a pixel in place, the fourth (transparency or alpha) passed
// through. Convert may be called by several threads at once, each with its own scratch.
class RowTransform {
public:
    // Rows between a gray and an RGB profile pass through these.
    struct Scratch {
        std::vector<std::uint8_t> in, out;
    };

    explicit RowTransform(Transform made) : mMade(std::move(made)) {}
    ~RowTransform() {
        if (mMade.handle)
            cmsDeleteTransform(mMade.handle);
    }
    RowTransform(const RowTransform&) = delete;
    RowTransform& operator=(const RowTransform&) = delete;

    // Why there is no transform; empty when there is one.
    const std::string& Problem() const { return mMade.problem; }

    // Gray is taken from the second byte, which is green in either layout.
    void Convert(std::uint8_t* rgbt, int width, Scratch& scratch) const {
        const auto n = static_cast<std::size_t>(width);
        if (mMade.tables) {
            mMade.tables->Convert(rgbt, width, mMade.red, mMade.green, mMade.blue);
            return;
        }
        if (!mMade.inputGray && !mMade.outputGray) {
            cmsDoTransform(mMade.handle, rgbt, rgbt, static_cast<cmsUInt32Number>(width));
            return;
        }
        auto& mIn = scratch.in;
        auto& mOut = scratch.out;
        mIn.resize(n * 4);
        mOut.resize(n * 4);
        if (mMade.inputGray)
            for (std::size_t i = 0; i < n; ++i)
                mIn[i] = rgbt[i * 4 + 1];
        cmsDoTransform(mMade.handle, mMade.inputGray ? mIn.data() : rgbt, mOut.data(),
                       static_cast<cmsUInt32Number>(width));
        for (std::size_t i = 0; i < n; ++i) {
            if (mMade.outputGray) {
                rgbt[i * 4] = rgbt[i * 4 + 1] = rgbt[i * 4 + 2] = mOut[i];
            } else {
                rgbt[i * 4] = mOut[i * 4];
                rgbt[i * 4 + 1] = mOut[i * 4 + 1];
                rgbt[i * 4 + 2] = mOut[i * 4 + 2];
            }
        }
    }

private:
    Transform mMade;
};

// Making a transform costs more than converting a proxy with it (the profiles' curves are
// inverted and sampled into tables), and an import or an export meets the same few pairs of
// profiles photograph after photograph: the last transforms made are kept, with the reason a
// pair cannot be converted, so neither is worked out again. A transform in use stays alive
// while the cache lets it go.
class TransformCache {
public:
    std::shared_ptr<const RowTransform> Get(const std::string& inputData, const std::string& outputData,
                                            RowLayout layout) {
        {
            std::lock_guard lock(mMutex);
            for (auto it = mKept.begin(); it != mKept.end(); ++it) {
                if (it->layout == layout && it->input == inputData && it->output == outputData) {
                    mKept.splice(mKept.begin(), mKept, it);
                    return mKept.front().transform;
                }
            }
        }
        // Made outside the lock: other threads convert meanwhile with transforms already kept.
        auto made = std::make_shared<const RowTransform>(MakeTransform(inputData, outputData, layout));
        std::lock_guard lock(mMutex);
        mKept.push_front({inputData, outputData, layout, made});
        if (mKept.size() > kKeptTransforms)
            mKept.pop_back();
        return made;
    }

    void Clear() {
        std::list<Entry> kept;
        std::lock_guard lock(mMutex);
        kept.swap(mKept);
    }

private:
    static constexpr std::size_t kKeptTransforms = 8;
    struct Entry {
        std::string input;
        std::string output;
        RowLayout layout;
        std::shared_ptr<const RowTransform> transform;
    };
    std::mutex mMutex;
    std::list<Entry> mKept; // most recently used first
};

TransformCache& Transforms() {
    static TransformCache cache;
    return cache;
}

// The transform between the profiles for rows in the layout; raises FException when there is
// none.
std::shared_ptr<const RowTransform> TransformFor(const std::string& inputData, const std::string& outputData,
                                                 RowLayout layout) {
    auto transform = Transforms().Get(inputData, outputData, layout);
    if (!transform->Problem().empty())
        throw FException(kFailed + transform->Problem());
    return transform;
}

} // namespace

void ForgetTransforms() {
    Transforms().Clear();
}

bool SameOrMissingProfiles(const std::string& inputProfileData, const std::string& outputProfileData) {
    return inputProfileData.empty() || outputProfileData.empty() || inputProfileData == outputProfileData;
}

bool IsGrayProfile(const std::string& profileData) {
    const ProfileHandle profile(profileData);
    return profile.handle && cmsGetColorSpace(profile.handle) == cmsSigGrayData;
}

std::string ConversionProblem(const std::string& inputProfileData, const std::string& outputProfileData) {
    // In the layout decoded photographs are converted in, so their conversion finds it made.
    return Transforms().Get(inputProfileData, outputProfileData, RowLayout::BGRA)->Problem();
}

std::shared_ptr<platform::Picture> ConvertColorProfile(const std::shared_ptr<platform::Picture>& picture,
                                                       const std::string& inputProfileData,
                                                       const std::string& outputProfileData) {
    if (!picture || SameOrMissingProfiles(inputProfileData, outputProfileData))
        return picture;
    auto result = picture->Clone();
    ConvertPictureColors(*result, inputProfileData, outputProfileData);
    return result;
}

void ConvertPictureColors(platform::Picture& picture, const std::string& inputProfileData,
                          const std::string& outputProfileData) {
    if (SameOrMissingProfiles(inputProfileData, outputProfileData))
        return;
    const bool alpha = picture.HasAlphaChannel();
    // Opaque rows are converted as they lie; rows of alpha pictures are premultiplied, so they
    // are unpacked and their colours divided by the opacity first.
    const auto transform =
        TransformFor(inputProfileData, outputProfileData, alpha ? RowLayout::RGBT : RowLayout::BGRA);
    const int width = picture.Width();
    // Taken on this thread: asking the platform picture for a row may copy its pixels once.
    std::vector<std::uint32_t*> rows(static_cast<std::size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        rows[static_cast<std::size_t>(y)] = picture.Row(y);
    ForRowBands(picture.Height(), true, [&](int first, int last) {
        RowTransform::Scratch scratch;
        std::vector<std::uint8_t> rgbt(alpha ? static_cast<std::size_t>(width) * 4 : 0);
        for (int y = first; y < last; ++y) {
            std::uint32_t* row = rows[static_cast<std::size_t>(y)];
            if (!alpha) {
                transform->Convert(reinterpret_cast<std::uint8_t*>(row), width, scratch);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                if (a != 255 && a != 0) {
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
            transform->Convert(rgbt.data(), width, scratch);
            for (int x = 0; x < width; ++x) {
                const auto* s = &rgbt[static_cast<std::size_t>(x) * 4];
                const std::uint32_t a = s[3];
                const std::uint32_t r = (s[0] * a + 127) / 255, g = (s[1] * a + 127) / 255,
                                    b = (s[2] * a + 127) / 255;
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    });
}

void ConvertStoreColors(PixelStore& store, const std::string& inputProfileData,
                        const std::string& outputProfileData) {
    if (SameOrMissingProfiles(inputProfileData, outputProfileData))
        return;
    if (!store.HasBlue())
        throw FException(kFailed + "the picture has no colour channels");
    const auto transform = TransformFor(inputProfileData, outputProfileData, RowLayout::RGBT);
    const int width = store.Width();
    const int stride = store.PixelStride();
    const bool alpha = store.HasAlpha();
    // Rows of a file-backed store are fetched through its few held blocks, one thread at a time.
    ForRowBands(store.Height(), !store.IsMapping(), [&](int first, int last) {
        RowTransform::Scratch scratch;
        std::vector<std::uint8_t> rgbt(static_cast<std::size_t>(width) * 4);
        for (int y = first; y < last; ++y) {
            std::uint8_t* row = store.PixelRow(y);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * stride;
                auto* d = &rgbt[static_cast<std::size_t>(x) * 4];
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
                d[3] = alpha ? p[3] : 0;
            }
            transform->Convert(rgbt.data(), width, scratch);
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = row + static_cast<std::size_t>(x) * stride;
                const auto* s = &rgbt[static_cast<std::size_t>(x) * 4];
                p[0] = s[0];
                p[1] = s[1];
                p[2] = s[2];
            }
        }
    });
}

const std::string& DefaultProfileData() {
    return SRGBProfile();
}

namespace {

// A page uses a handful of colours over and over: each is converted once and kept.
class ProfileColourMapper : public ColourMapper {
public:
    explicit ProfileColourMapper(std::shared_ptr<const RowTransform> transform)
        : mTransform(std::move(transform)) {}

    platform::Colour Map(platform::Colour colour) const override {
        const platform::Colour rgb = colour & 0x00FFFFFFu;
        {
            const std::lock_guard lock(mMutex);
            if (const auto kept = mKept.find(rgb); kept != mKept.end())
                return (colour & 0xFF000000u) | kept->second;
        }
        std::uint8_t rgbt[4] = {static_cast<std::uint8_t>(platform::Red(rgb)),
                                static_cast<std::uint8_t>(platform::Green(rgb)),
                                static_cast<std::uint8_t>(platform::Blue(rgb)), 0};
        RowTransform::Scratch scratch;
        mTransform->Convert(rgbt, 1, scratch);
        const platform::Colour mapped = static_cast<platform::Colour>(rgbt[0]) << 16 |
                                        static_cast<platform::Colour>(rgbt[1]) << 8 | rgbt[2];
        const std::lock_guard lock(mMutex);
        mKept.emplace(rgb, mapped);
        return (colour & 0xFF000000u) | mapped;
    }

private:
    std::shared_ptr<const RowTransform> mTransform;
    mutable std::mutex mMutex;
    mutable std::unordered_map<platform::Colour, platform::Colour> mKept;
};

} // namespace

std::shared_ptr<const ColourMapper> ColoursFromSRGB(const std::string& outputProfileData) {
    if (SameOrMissingProfiles(SRGBProfile(), outputProfileData))
        return nullptr;
    // An export asks again for every page: the mapper of the last profile is kept, so its
    // colours are converted once for the whole export.
    static std::mutex lastMutex;
    static std::string lastProfile;
    static std::shared_ptr<const ColourMapper> lastMapper;
    {
        const std::lock_guard lock(lastMutex);
        if (lastMapper && lastProfile == outputProfileData)
            return lastMapper;
    }
    auto transform = Transforms().Get(SRGBProfile(), outputProfileData, RowLayout::RGBT);
    if (!transform->Problem().empty()) {
        AppLog::Info("ColorConversion",
                     "The program's colours are drawn unconverted: " + kFailed + transform->Problem());
        return nullptr;
    }
    auto mapper = std::make_shared<const ProfileColourMapper>(std::move(transform));
    const std::lock_guard lock(lastMutex);
    lastProfile = outputProfileData;
    lastMapper = mapper;
    return mapper;
}

} // namespace ImageHelper
