#pragma once
// The time analysis of the automatic album design: it sets apart the image groups the
// photographer made (each fills a spread of its own), places the other images and the groups on
// one compressed time axis, and cuts the image positions into runs of neighbouring shots by the
// Jenks natural-breaks method, or into runs of even length at the natural breaks nearest them. Keeps no
// state; works on the lists it is given. Main thread only.
#include "model/catalogue/ImageGroup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Image;

class CaptureTimeClustering {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // Group Index to its images; key kUngrouped holds the images in no kept group.
    using GroupsByIndex = ImageGroupManager::GroupsByIndex;
    inline static constexpr std::int32_t kUngrouped = -1;
    inline static constexpr const char* kTooFewValues =
        "Unable to find breaks in data set because data set is smaller than requseted number of clusters";

    // Seconds since 1 January 1904 of the image's capture date; none when it has no date or one
    // before 1904 (no usable capture time).
    static std::optional<double> CaptureTime(const Image& image);
    // Sorts by capture time, images without a usable one last, in their present order. The images
    // keep their dates: an undated image is given no date.
    static void SortByCaptureTime(ImageList& images);

    // Splits `images` by their groups in `imageGroups`. A group of one image is no group (unless the image is
    // a panorama) and an empty group is dropped. `images` is left holding the ungrouped images in capture
    // order; the kept groups' indexes and mean capture times are appended to the two lists, sorted together
    // by time. A group without a dated image has the mean time -1.
    static GroupsByIndex AnalyzeGroups(ImageGroupManager& imageGroups, ImageList& images,
                                       std::vector<std::int32_t>& groupIds, std::vector<double>& groupTimes);

    // The position of every image on the time axis (square roots of the seconds between
    // neighbours), in the order of `images`; each group time is replaced by the group's position.
    // Both lists are expected in time order, as AnalyzeGroups leaves them. Items without a usable
    // time (undated or negative images and groups) are placed next to their neighbours, so the
    // positions keep ascending and every item gets one.
    static std::vector<double> AnalyzeImageDates(const ImageList& images, std::vector<double>& groupTimes);

    // The lower limit of each of `classes` classes of the ascending values, splitting them with the
    // least sum of squared deviations within the classes; none when there are fewer values than
    // classes (logged) or no class is asked for.
    static std::optional<std::vector<double>> JenksNaturalBreaks(const std::vector<double>& values,
                                                                 int classes);

    // The ascending positions cut into one run per weight, in order, the images spread evenly:
    // a run takes between three quarters and five quarters of its share (the images counted in
    // proportion to its weight), never more than `capacity` times its weight, and within those
    // bounds the cuts fall where the runs' sum of squared deviations is least, so each run keeps
    // to one moment of the day where the shoot allows. The index of each run's first image, then
    // the count of positions. Positions beyond what the runs can hold are left out of the last.
    // `least`, when given (one entry per position), is the fewest images a run of weight 2 (a
    // spread) must hold for that image to print sharp in it, half as many for a run of weight 1
    // (a single page); every run then holds one image at least, and where the even bounds cannot
    // give each image a run that full, any sizes within capacity are tried. Nothing when even
    // those cannot.
    static std::optional<std::vector<std::size_t>> EvenNaturalRuns(const std::vector<double>& positions,
                                                                   const std::vector<int>& weights,
                                                                   int capacity,
                                                                   const std::vector<int>& least = {});
};
