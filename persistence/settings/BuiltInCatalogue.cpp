#include "persistence/settings/BuiltInCatalogue.h"

#include "persistence/engine/SqlText.h"
#include "platform/db/SQLiteDatabase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace BuiltInCatalogue {
namespace {

constexpr const char* kWhcc = "67F8933F-354F-41C0-A3DA-6BC25AEC6D5A";
constexpr const char* kQueensberry = "43678E5F-9CBB-4720-9BE7-E4A0CABE3339";
constexpr const char* kBoudoir = "5CA00EDB-6CCA-4C19-8329-07726CCEE4D8";
constexpr const char* kHH = "D6AA2DBF-47C2-4855-8F7E-23D2442861FF";
constexpr const char* kVenice = "C16FFA71-17B2-4240-8192-2C7CBE9343C7";
constexpr const char* kEssexBowery = "7306B69F-5308-4479-985A-D6A89950E013";
constexpr const char* kNextOne = "5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE";
constexpr const char* kPressLine = "019FB5A9-B14A-459B-BE64-C5EB3A232B8B";

// How a line's spread size follows from the page size a x b in the size's name.
enum class Spread { Given, TwoPages, TwoPagesTrimmed };

struct Entry {
    const char* name;
    const char* id;
    double width = 0;
    double height = 0;
};

struct Line {
    const char* lab;
    int dpi = 300;
    const char* units = "INCHES";
    std::optional<double> innerBleed = std::nullopt;
    std::optional<double> outerBleed = std::nullopt;
    bool singleFirstLast = false;
    bool singlePageSizes = false; // SingleWidth = Width / 2, SingleHeight = Height
    Spread spread = Spread::Given;
    std::optional<int> minPages = std::nullopt;
    std::optional<int> maxPages = std::nullopt;
    bool innerBleedByPageSize = false;
    std::vector<Entry> entries = {};
};

// The two numbers of a name such as "7x5.5 Album" or "12X16 Album".
std::pair<double, double> PageSize(const std::string& name) {
    const auto x = name.find_first_of("xX", name.find_first_of("0123456789"));
    if (x == std::string::npos)
        throw std::logic_error("no page size in " + name);
    auto start = x;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(name[start - 1])) || name[start - 1] == '.'))
        --start;
    return {std::strtod(name.c_str() + start, nullptr), std::strtod(name.c_str() + x + 1, nullptr)};
}

// The inner bleed of an H&H album, by its page size a x b.
double HHInnerBleed(double a, double b) {
    struct PageBleed {
        double a, b, bleed;
    };
    static constexpr PageBleed kBleeds[] = {
        {12, 12, 1},   {14, 11, 1},  {11, 14, 1},  {10, 10, 0.75}, {15, 10, 0.75}, {10, 15, 0.75},
        {8, 8, 0.6},   {12, 8, 0.6}, {8, 12, 0.6}, {10, 8, 0.6},   {8, 10, 0.6},   {7, 10, 0.6},
        {5, 5, 0.5},   {9, 6, 0.5},  {6, 9, 0.5},  {6, 4, 0.5},    {4, 6, 0.5},    {7, 5.5, 0.5},
        {5.5, 7, 0.5}, {5, 4, 0.5},  {4, 5, 0.5}};
    for (const auto& entry : kBleeds)
        if (entry.a == a && entry.b == b)
            return entry.bleed;
    throw std::logic_error("no inner bleed for an H&H page of " + std::to_string(a) + " x " +
                           std::to_string(b));
}

std::vector<Line> Lines() {
    std::vector<Line> lines;
    Line hinged{.lab = kWhcc, .innerBleed = 0.25};
    hinged.entries = {{"5x5 pressbook hinged", "83B46D2D-8431-4AE0-99AB-032DB9139BBC", 9.975, 5.25},
                      {"5x7 pressbook hinged", "DBBAD714-8D8C-4D40-816C-1223E874E727", 9.625, 7.25},
                      {"7x5 pressbook hinged", "A7E4F380-EA14-4924-A942-765DB594BBED", 13.625, 5.25},
                      {"8x8 pressbook hinged", "39977BDB-44F2-4240-A2A7-F8EB0C0EF981", 15.775, 8.25},
                      {"11x8.5 pressbook hinged", "D82CCB71-8C89-4440-987F-2B6E0C48A813", 21.625, 8.75},
                      {"8x12 pressbook hinged", "63913D7E-1503-4F91-A3AE-77CA9230613E", 16.375, 12.25},
                      {"10x10 pressbook hinged", "7E7E0F8F-FAE0-4AE3-8D24-0BC439823BCC", 19.625, 10.25},
                      {"12x12 pressbook hinged", "D95E3886-DA4D-4F7D-BB06-85C5B90C4A26", 22.875, 12}};
    lines.push_back(hinged);
    Line pressbook{.lab = kWhcc, .innerBleed = 0.25, .singleFirstLast = true, .singlePageSizes = true};
    pressbook.entries = {{"5x7 pressbook", "B9757AE3-7E24-45EB-9F6A-E050B0D9E4E5", 9.75, 7.25},
                         {"7x5 pressbook", "6B0E79D2-A13D-4B1C-9EE3-2D6AA97AC97E", 13.75, 5.25},
                         {"8x8 pressbook", "D261F2CB-E116-4C8B-89E3-C2DC4705D0D0", 15.9, 8.25},
                         {"11x8.5 pressbook", "DE7E53C5-92BD-480B-BAD5-029FF6B9E6DA", 21.75, 8.75},
                         {"8x12 pressbook", "89EBD43B-76EA-402E-9A93-823C3DEDABF2", 16.5, 12.25},
                         {"10x10 pressbook", "A321B032-0169-4907-8421-32C7F5490588", 19.75, 10.25},
                         {"12x12 pressbook", "36858456-480B-4A48-9612-5095678BBEAB", 23, 12}};
    lines.push_back(pressbook);
    Line pressAlbum{.lab = kWhcc, .innerBleed = 0.25, .spread = Spread::TwoPagesTrimmed};
    pressAlbum.entries = {{"6x6 press album", "D78E2D24-B9C1-4D9A-A1A6-AF09971EF533"},
                          {"12x6 press album", "0FFB3B13-09D1-4E25-B708-71A80482BCB1"},
                          {"8x8 press album", "6DAA47DA-58D5-450F-B9C2-6D5A5CC549DD"},
                          {"12x8 press album", "D8B75F6F-D5FE-425E-8FD8-085132AF6471"},
                          {"10x10 press album", "94B5556F-B632-44A6-93AF-FEF10C413C4C"},
                          {"7x10 press album", "5D97DE90-F856-4EE8-A2EA-8A6E21F70153"},
                          {"6x12 press album", "2AB06545-7977-4543-95C5-84A3868E03E6"},
                          {"12x12 press ablum", "EFB77D15-3F20-442E-8237-3D85BAB96180"},
                          {"8x12 press ablum", "3C05DE6A-2FF2-4B10-915A-9BF689C870B2"},
                          {"7x5 press album", "A8F59707-DF58-48B0-B218-7AB7893DD246"},
                          {"5x7 press album", "1530D072-84C1-4DB4-A638-9D3758F42E1D"},
                          {"10x7 press album", "93ABFF7F-3C57-495B-A5D3-FB2CC8DF578C"}};
    lines.push_back(pressAlbum);

    Line queensberry{.lab = kQueensberry,
                     .units = "MM",
                     .innerBleed = 0.125,
                     .singleFirstLast = true,
                     .singlePageSizes = true};
    queensberry.entries = {{"Press Book 12x12", "9F87D9F6-AB2D-4816-90B6-F04946724CF3", 600, 300},
                           {"Press Book 6x6", "7EC49C49-E5DD-44A8-9B91-96F8350C82FC", 308, 154},
                           {"Press Book 8x8", "24CE3B05-A7E0-4136-92EA-C7B20E9EABD9", 408, 204},
                           {"Press Book 10x10", "3BEE35F2-F600-445C-865B-228F5497F2F0", 508, 254},
                           {"Press Book 10x7", "089A1085-FE33-4C6A-A981-BF4BA672DA7D", 498, 179},
                           {"Press Book 7x10", "42515DA2-2678-4E20-A5E8-6BEF7054D128", 358, 249},
                           {"Press Book 14x10", "B752E696-4D60-4ADE-A396-AB84501D6F38", 708, 254},
                           {"Q Book 10x7", "FD0B8AB8-D428-4A2D-911F-BCDB16631E32", 498, 179},
                           {"Q Book 10x10", "E9CAAB56-7DDB-4B32-9911-F27227A19D04", 508, 254},
                           {"Q Book 12x12", "B0376817-9BED-4AEA-BFCC-59397575A134", 600, 300},
                           {"Q Book 14x10", "2C7624DD-2340-4BE2-8C46-8414A5F66E95", 708, 254},
                           {"Flushmount 5x7", "F402171B-D0F5-48BF-8FE7-DB34BA6FDA6D", 254, 177.8},
                           {"Flushmount 6x6", "4AF0C33B-B30D-41DD-B85D-75204740CAAA", 304.8, 152.4},
                           {"Flushmount 8x8", "33FB32D7-EBA3-4919-9909-B187B4878757", 406.4, 203.2},
                           {"Flushmount 10x7", "7DD21824-768C-4CB7-90DE-EDE382E90A41", 498, 179},
                           {"Flushmount 7x10", "65E4D543-E294-41AD-97F2-1C0876493474", 358, 249},
                           {"Flushmount 10x10", "1B107AA5-5B85-4A41-96FC-BA5C3E4AB286", 508, 254},
                           {"Flushmount 12x12", "0CAE688B-93B5-4539-B2BB-8D3CF5E037A4", 609.6, 304.8},
                           {"Flushmount 14x10", "63A0C5FB-A35C-4CC4-BDBC-3114BF97666F", 711.2, 254},
                           {"Flushmount 10x14", "596EF4C4-3662-43FA-88FE-9228DB535527", 508, 355.6},
                           {"Flushmount 15x12", "78CE6B58-54AD-40A5-97CB-A1E7EE0BE490", 762, 304.8},
                           {"Flushmount 12x15", "075C8693-D30C-4C16-A1ED-F0D616C5FCF0", 609.6, 381},
                           {"Flushmount 18x10", "DFB84644-2E1D-460F-914D-946C5792002E", 910, 254},
                           {"Flushmount 10x18", "FEE787C9-BF80-44C3-8CB4-B97A33759D42", 508, 455},
                           {"Flushmount 18x12", "2617023E-BB74-447E-91DD-22D6FA0CEFEA", 910, 320},
                           {"Flushmount 12x18", "4752534D-9E82-446D-A7BC-5FEA8E6F5B36", 640, 455},
                           {"Flushmount 7x5", "DC50DE3A-BAA3-4573-A0A8-BA4197F91973", 355.6, 127},
                           {"Flushmount 3.5x5", "C65B7F97-7000-466B-A0B8-1254288A8FE1", 177.8, 127},
                           {"Flushmount 5x3.5", "56ECB9BC-DDD2-4440-9906-4440915F54CE", 254, 88.9}};
    lines.push_back(queensberry);

    Line boudoir{.lab = kBoudoir, .innerBleed = 0.33, .outerBleed = 0.125, .spread = Spread::TwoPages};
    boudoir.entries = {{"6x6 Album", "EDEB67B0-E590-4056-A202-A62D74C8EE99"},
                       {"6x8 Album", "059689B2-83D4-4251-A43D-FAB8C77BEDC4"},
                       {"8x6 Album", "83F1626E-0938-48CC-8BFC-9F3074651FBC"},
                       {"8x8 Album", "5779B52D-3FCA-48F5-B0A2-364203C5FDCC"},
                       {"8x10 Album", "62D4F8D6-FC9A-4F26-AFAA-51A9F9F90DC5"},
                       {"10x8 Album", "58A13646-C755-4472-8EDE-02A7AB29A8C3"},
                       {"10x10 Album", "2FCDAE47-232B-41D0-8D3B-440E8B256EB6"},
                       {"9x12 Album", "99AD2668-7AF1-45C4-8109-89FBFCADC901"},
                       {"12x9 Album", "5A55FCD9-A680-4267-92A3-7C626FF98EA7"},
                       {"4x5 Album", "748DE4D5-8669-47D2-84C9-E6C87552A707"},
                       {"5x4 Album", "26784CBC-7559-4352-B5DE-FFBED1BCB2F5"},
                       {"12x12 Album", "6A42EDD1-6346-4F81-8984-9F2BD289DA89"}};
    lines.push_back(boudoir);

    Line hhAlbum{.lab = kHH, .spread = Spread::TwoPages, .innerBleedByPageSize = true};
    hhAlbum.entries = {{"12x12 Album", "797BCFE3-0B40-48DA-BD87-A96CBE86F5C7"},
                       {"10x10 Album", "0DA69D09-A4C2-4544-A9F9-344FBA1AF71D"},
                       {"8x8 Album", "CC4C5BBC-70CC-4110-B07B-F43E1C3CECDB"},
                       {"5x5 Album", "66EAF538-C1E8-45D9-A4C7-BC61C450833A"},
                       {"15x10 Album", "AD34D2DB-539F-45F5-823E-E09CF145568E"},
                       {"10x15 Album", "4A52B84C-F73C-4F56-A378-10CCFD4C3BC2"},
                       {"12x8 Album", "A7C962D8-C739-4BC3-AC67-297567502272"},
                       {"8x12 Album", "A8505206-7BAC-426E-959C-7E72FCC1D231"},
                       {"9x6 Album", "C14D16CC-D22A-4716-A24F-CA21D9DB9407"},
                       {"6x9 Album", "26CDC15B-EA3F-4421-84FB-095207A71EC8"},
                       {"6x4 Album", "06BE1CF2-6129-4397-BC2A-20971B24DC98"},
                       {"4x6 Album", "50559E31-FFFF-42DC-8233-269818810548"},
                       {"14x11 Album", "363A1DD6-CB74-4617-9B4A-633683920DF6"},
                       {"11x14 Album", "DB2B9373-CC04-48DA-8979-872E4E33DD2A"},
                       {"10x8 Album", "A1CF7A14-9741-459F-ABE4-9FAB4970C27F"},
                       {"8x10 Album", "E1CAA785-F57A-44B1-89DD-7D7F0218EF73"},
                       {"7x5.5 Album", "A3E5223F-52F2-4251-814A-0A87E7CAD120"},
                       {"5.5x7 Album", "A572B561-C6CC-4DC2-8AE3-CEDF20FC3A76"},
                       {"5x4 Album", "83944A95-D81B-4CFC-B401-F977E1D8866F"},
                       {"4x5 Album", "1071B557-A251-4E47-B27E-C3C43A4599F7"},
                       {"7x10 Album", "279A0129-B6C7-48B0-8812-AE3915665B4F"}};
    lines.push_back(hhAlbum);
    Line hhPano{.lab = kHH,
                .singleFirstLast = true,
                .spread = Spread::TwoPages,
                .minPages = 10,
                .maxPages = 40,
                .innerBleedByPageSize = true};
    hhPano.entries = {{"Pano Book 12x12", "CAC37E14-9874-419B-9E13-18409338C105"},
                      {"Pano Book 10x10", "3F113461-4E83-4046-8B38-E8EF53DA672E"},
                      {"Pano Book 8x8", "18B2C40F-B3EB-40CF-9A96-AC13F34BF670"},
                      {"Pano Book  5x5", "F904A6FB-FB99-4517-9BED-79E31FA53BB7"},
                      {"Pano Book 15x10", "F1C91170-CC6A-4CE6-ABC6-B37216BB1A15"},
                      {"Pano Book 12x8", "7CEFCF57-2F6A-40A5-A3D4-E40CF64A12DD"},
                      {"Pano Book 8x12", "8D3E9A81-6D29-4EFC-8FD5-C1009E6381FD"},
                      {"Pano Book 9x6", "E7547503-2204-43AF-B85D-CF273F703647"},
                      {"Pano Book 6x9", "D7B1E703-A156-4EFD-B108-6194AAB13EA9"},
                      {"Pano Book 6x4", "7199D285-F592-4406-A01F-E543340A18DB"},
                      {"Pano Book 4x6", "2D37EB1D-52ED-4E2B-ABEA-6AB6A057F10D"},
                      {"Pano Book 14x11", "54F3BC6C-8A63-4FCE-8624-E01470E5C712"},
                      {"Pano Book 10x8", "396BB322-CD06-4A46-9538-1C73E0F3B444"},
                      {"Pano Book 8x10", "8AC9B925-0937-49F6-ADD4-08DE4524EEF1"},
                      {"Pano Book 7x5.5", "AFA6812D-8EDF-4D06-A68D-BEF16440E6BE"},
                      {"Pano Book 5.5x7", "F2391379-8EE4-4BD2-BA00-647E6307CF79"},
                      {"Pano Book 5x4", "0DA3C651-C6C1-4C36-9857-DDB9ECE923CB"},
                      {"Pano Book 4x5", "58A46604-DCB0-49DD-A887-67E83DF31178"},
                      {"Pano Book 7x10", "45F1C8AD-7ECF-4384-AB84-961944968C34"}};
    lines.push_back(hhPano);

    Line venice{.lab = kVenice, .dpi = 254, .innerBleed = 0.51};
    venice.entries = {{"4x6 Album", "DCF398A2-505B-4280-8696-A01EF2322B0E", 7.99, 5.98},
                      {"6x8 Album", "90F61B92-3156-42FC-86B2-1E4FB9E667B2", 12, 7.99},
                      {"8x10 Album", "875F79BE-E46B-4965-89F2-D271FB3D2B02", 15.51, 10.23},
                      {"8x12 Album", "ECE2F467-1770-47D2-91AD-4395BE4F3CAA", 15.59, 11.65},
                      {"10x13 Album", "DA40FB1F-80AE-4D09-81CE-5BF109FD6B74", 19.49, 12.87},
                      {"12X16 Album", "E7D3CE66-7EA9-4B7D-BA13-BECFBB1C7528", 23.39, 15.43},
                      {"15x20 Album", "9F4A7BCB-14B2-4EE8-837B-E8FAD119921A", 28.34, 18.7},
                      {"12x8 Album", "29870BDA-2E94-41D1-B20A-58C50E673A5A", 22.68, 7.56},
                      {"14x10 Album", "2AF4CB07-59D8-412D-A453-C7F749A2173D", 27.87, 9.56},
                      {"14x12 Album", "42129994-2E4E-492F-AB60-E1632F4BE2A2", 27.56, 11.81},
                      {"16x12 Album", "79D38851-BD14-4BC1-9CC1-9487610AF881", 31.57, 11.97},
                      {"20x14 Album", "E2FF86F8-506E-49BC-B191-FFDBA4D82B9F", 39.37, 13.78},
                      {"4x4 Album", "6AAE9B63-A289-41D5-9855-67A982989B7D", 8.03, 4.05},
                      {"6x6 Album", "BBCF49BB-D41A-49EF-9FAE-3AF71D5049AE", 11.97, 5.98},
                      {"8x8 Album", "CDB04B52-E898-4A27-AF6E-C336247A5E8F", 15.55, 7.8},
                      {"10x10 Album", "B2138094-BB3D-4191-8E5F-0F4BC6BEBE66", 19.21, 9.6},
                      {"12x12 Album", "2CFB825F-1168-4661-A7BC-83C48238123B", 24.01, 12},
                      {"14x14 Album", "F0E1F555-7AF3-4EC8-BDDC-0FDB24A600AF", 27.7, 14.01},
                      {"16x16 Album", "56A34507-9402-4B1C-B9D0-13F317BBD458", 31.97, 15.98}};
    lines.push_back(venice);

    Line essex{.lab = kEssexBowery, .innerBleed = 0.375, .outerBleed = 0.125, .spread = Spread::TwoPages};
    essex.entries = {{"12x12 Essex Book ", "527EB51D-9A47-4677-AD14-291D0FBBE0C1"},
                     {"13x10 Essex Book ", "A916FADC-AE1B-4FE7-AF55-2E77FD7468AE"},
                     {"14x11 Essex Book ", "1F04FF32-BBCB-48F1-85C3-7952D1F45AC4"}};
    lines.push_back(essex);
    Line bowery{.lab = kEssexBowery,
                .innerBleed = 0.375,
                .outerBleed = 0.125,
                .singleFirstLast = true,
                .singlePageSizes = true,
                .spread = Spread::TwoPages};
    bowery.entries = {{"10x13 Bowery Book ", "A8589190-B545-47B9-B04C-0B3D6650D754"},
                      {"13x10 Bowery Book ", "6A06197F-2123-4BBF-AD01-D6A200A358AD"},
                      {"12x12 Bowery Book ", "2172F5FB-561B-4D96-9690-6A72D03ACC7A"},
                      {"11x14 Bowery Book ", "03CB4125-4C2B-4179-AB73-BC96A0465C35"},
                      {"14x11 Bowery Book ", "07DA4BAD-E00C-4080-A60B-44E9A42D3E8F"},
                      {"11x15 Bowery Book ", "F149C393-5661-4C28-BCED-0A87C3A4415D"},
                      {"15x11 Bowery Book ", "0AA2625B-14B2-46A3-AB81-E0E149F2B3D8"}};
    lines.push_back(bowery);

    Line nextOne{.lab = kNextOne,
                 .innerBleed = 0.375,
                 .singleFirstLast = true,
                 .singlePageSizes = true,
                 .spread = Spread::TwoPages,
                 .minPages = 10,
                 .maxPages = 32};
    nextOne.entries = {{"NextONE 12x12", "43EF555A-35DF-4627-81F5-7F0E1DEB7B81"},
                       {"NextONE 14x14", "9DA5DE0F-2067-4949-B085-D47CB2EC9150"},
                       {"NextONE 10x15", "A7E03B63-2FFD-49E4-9433-3A837B57AA64"},
                       {"NextONE 15x10", "75BEFECC-CAE5-44B0-9999-152325F4656F"},
                       {"NextONE 11x14", "58C80BEA-76DA-44B2-9BE7-A48C8A6891DA"},
                       {"NextONE 14x11", "BBB088C8-9769-4438-96F7-D15F0B6F546F"},
                       {"NextONE 12x16", "308CB1BE-CE86-468F-9479-530C12798BE6"},
                       {"NextONE 16x12", "2F2C76BC-B98A-43FF-A3E4-DF2AC777473A"},
                       {"NextONE 12x18", "BF3879FE-7C37-4F0B-A415-4FE8FE83BA63"},
                       {"NextONE 18x12", "9B160715-E286-49D0-87F9-1D9B59A9E054"}};
    lines.push_back(nextOne);

    Line pressBook{
        .lab = kPressLine, .singleFirstLast = true, .singlePageSizes = true, .spread = Spread::TwoPages};
    pressBook.entries = {{"Press Book 11x14", "0EC3070F-CCF4-4AB8-A900-42738B07AF34"}};
    lines.push_back(pressBook);
    Line pressAlbums{.lab = kPressLine, .spread = Spread::TwoPagesTrimmed};
    pressAlbums.entries = {{"Press Album 5x7", "395289CD-7C57-4EE9-A583-58AB38C3B62D"},
                           {"Press Album 7x5", "1200DA4F-EF2F-4669-9E81-64007EEF7202"},
                           {"Press Album 6x6", "C61CAE44-147A-476F-8ABF-453F3F2CF436"},
                           {"Press Album 9x12", "FFEC29C9-756A-4CE1-8509-3F50D636D100"},
                           {"Press Album 12x9", "B331B5A7-2B38-4EA3-B39C-F38C0F6528B5"}};
    lines.push_back(pressAlbums);
    return lines;
}

std::vector<Size> MakeSizes() {
    std::vector<Size> sizes;
    for (const auto& line : Lines()) {
        for (const auto& entry : line.entries) {
            Size size{.id = entry.id,
                      .companyId = line.lab,
                      .name = entry.name,
                      .width = entry.width,
                      .height = entry.height,
                      .dpi = line.dpi,
                      .units = line.units,
                      .innerBleed = line.innerBleed,
                      .outerBleed = line.outerBleed,
                      .singleFirstLast = line.singleFirstLast,
                      .minPages = line.minPages,
                      .maxPages = line.maxPages};
            if (line.spread != Spread::Given || line.innerBleedByPageSize) {
                const auto [a, b] = PageSize(entry.name);
                if (line.spread == Spread::TwoPages) {
                    size.width = 2 * a;
                    size.height = b;
                } else if (line.spread == Spread::TwoPagesTrimmed) {
                    size.width = 2 * a + 0.25;
                    size.height = b + 0.25;
                }
                if (line.innerBleedByPageSize)
                    size.innerBleed = HHInnerBleed(a, b);
            }
            if (line.singlePageSizes) {
                size.singleWidth = size.width / 2;
                size.singleHeight = size.height;
            }
            sizes.push_back(std::move(size));
        }
    }
    return sizes;
}

std::string QuotedDecimal(std::optional<double> value) {
    return value ? SqlText::Quoted(SqlText::Decimal(*value)) : "NULL";
}

} // namespace

const std::vector<Lab>& Labs() {
    static const std::vector<Lab> labs = {{kWhcc, "WHCC"},
                                          {kQueensberry, "Queensberry"},
                                          {kBoudoir, "The Boudoir Album"},
                                          {kHH, "H&H"},
                                          {kVenice, "Venice"}};
    return labs;
}

const std::vector<Size>& Sizes() {
    static const std::vector<Size> sizes = MakeSizes();
    return sizes;
}

const std::vector<WallArtSize>& WallArtSizes() {
    struct Wrap {
        int width;
        int height;
        const char* id;
    };
    static constexpr Wrap kWraps[] = {
        {8, 8, "0F84EEC0-C9B8-4E20-A409-8A504DA24472"},   {8, 10, "59B24AAF-53FB-43EF-9704-23E071439518"},
        {10, 8, "3C2F2A8F-86B7-42DD-8D43-F095FF8E8BAC"},  {8, 12, "9EA85C88-05F0-48FD-9BCB-F4F87430A6B8"},
        {12, 8, "F69AC244-801C-4949-8E01-CA573199FF7D"},  {11, 14, "69C5CE51-A429-4E9F-A35C-0A596C0160FF"},
        {14, 11, "FE32C2B5-901C-4992-9B29-E0B838BE2EC9"}, {12, 12, "99DDDE6E-C197-46FB-B77D-2D0BA6F12CDE"},
        {12, 18, "AFDECCA4-11D7-4184-8693-67D62233F757"}, {18, 12, "DDA94955-B160-4F33-80D7-33FE08E6102A"},
        {16, 16, "1CC2D8D6-DE51-4AB1-B55D-6253AAEDC832"}, {16, 20, "0D3F594E-9965-488B-8D0B-ED89EC354C90"},
        {20, 16, "B6E3F535-DB52-41BB-8DA2-2F6E6004E144"}, {16, 24, "A9BF6FA5-2DDC-454C-B546-DA0E72292962"},
        {24, 16, "6B732B0A-9F97-423C-B68C-95E451C39537"}, {20, 20, "103B3CD4-5382-45DA-97BB-6A2B41E4C010"},
        {20, 30, "ED3A5BAF-0CD1-42E6-8365-1E68155EC4BE"}, {30, 20, "A44C0250-3D73-4D16-9614-B3652068EF60"},
        {24, 36, "32B5D3AA-1BCF-483A-A55C-C72B55E29622"}, {36, 24, "DF0FA232-3B23-4069-B7C6-C395DC870489"},
        {30, 40, "8DC1AC39-DDF8-40FC-9A01-9E0C35BAC1CF"}, {40, 30, "C25F4AAB-C302-41D0-BD7A-080899A714C2"},
    };
    static const std::vector<WallArtSize> sizes = [] {
        std::vector<WallArtSize> list;
        for (const auto& wrap : kWraps)
            list.push_back(
                {.id = wrap.id,
                 .companyId = kWallArtLabId,
                 .name = "Canvas " + std::to_string(wrap.width) + "x" + std::to_string(wrap.height),
                 .width = static_cast<double>(wrap.width),
                 .height = static_cast<double>(wrap.height)});
        return list;
    }();
    return sizes;
}

const std::vector<Rename>& Renames() {
    static const std::vector<Rename> renames = {
        {"bf526478-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 5x5"},
        {"bf52655e-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 8x8"},
        {"bf5266e4-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 10x8"},
        {"bf52661c-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 8x10"},
        {"bf5267b6-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 10x10"},
        {"bf52687e-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 11x14"},
        {"bf526946-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 12x12"},
        {"bf52729c-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 3x3"},
        {"bf52742c-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 5x4"},
        {"bf526acc-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 5x5"},
        {"bf526c52-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 8x8"},
        {"bf526f72-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 10x8"},
        {"bf527102-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 8x10"},
        {"bf526dd8-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 10x10"},
        {"bf5275bc-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 13x10"},
    };
    return renames;
}

std::string BookLine(const std::string& sizeName) {
    // The page size is the word holding an "x" between digits; the words around it name the line.
    std::string line;
    std::size_t at = 0;
    while (at < sizeName.size()) {
        const auto end = std::min(sizeName.find(' ', at), sizeName.size());
        const std::string word = sizeName.substr(at, end - at);
        const auto x = word.find_first_of("xX");
        const bool pageSize = x != std::string::npos && x > 0 && x + 1 < word.size() &&
                              std::isdigit(static_cast<unsigned char>(word[x - 1])) &&
                              std::isdigit(static_cast<unsigned char>(word[x + 1]));
        if (!pageSize && !word.empty())
            line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return line;
}

namespace {

bool IsFreshLab(const std::string& id) {
    return std::any_of(Labs().begin(), Labs().end(), [&](const Lab& lab) { return lab.id == id; });
}

platform::SqlValue Optional(const std::optional<double>& value) {
    return value ? platform::SqlValue(*value) : platform::SqlValue();
}

platform::SqlValue Optional(const std::optional<int>& value) {
    return value ? platform::SqlValue(std::int64_t{*value}) : platform::SqlValue();
}

} // namespace

std::set<std::string> FreshSizeIds() {
    std::set<std::string> ids;
    for (const auto& size : Sizes())
        if (IsFreshLab(size.companyId))
            ids.insert(size.id);
    for (const auto& size : WallArtSizes())
        ids.insert(size.id);
    return ids;
}

bool WriteFreshCatalogue(platform::SQLiteDatabase& db, std::string& error) {
    for (const auto& lab : Labs()) {
        if (!db.SQLExecute("INSERT INTO Company (Id, Name, Active, Direct) VALUES (?, ?, 1, 0)",
                           {lab.id, lab.name})) {
            error = db.ErrorMessage();
            return false;
        }
    }
    for (const auto& size : Sizes()) {
        if (!IsFreshLab(size.companyId))
            continue;
        if (!db.SQLExecute(
                "INSERT INTO PrintSize (Id, VendorId, ProductType, Name, Active, Direct, GroupTag, "
                "Width, Height, Dpi, Units, InnerBleed, OuterBleed, ColorSpace, PrintType, "
                "SingleFirstLast, SingleWidth, SingleHeight, MinPages, MaxPages) "
                "VALUES (?, ?, 'ALBUM', ?, 1, 0, ?, ?, ?, ?, ?, ?, ?, 'RGB', 1, ?, ?, ?, ?, ?)",
                {size.id, size.companyId, size.name, BookLine(size.name), size.width, size.height,
                 std::int64_t{size.dpi}, size.units, Optional(size.innerBleed), Optional(size.outerBleed),
                 std::int64_t{size.singleFirstLast ? 1 : 0}, Optional(size.singleWidth),
                 Optional(size.singleHeight), Optional(size.minPages), Optional(size.maxPages)})) {
            error = db.ErrorMessage();
            return false;
        }
    }
    for (const auto& size : WallArtSizes()) {
        if (!db.SQLExecute(
                "INSERT INTO PrintSize (Id, VendorId, ProductType, Name, Active, Direct, GroupTag, "
                "Width, Height, Dpi, Units, ColorSpace, PrintType, SingleFirstLast) "
                "VALUES (?, ?, ?, ?, 1, 0, ?, ?, ?, ?, 'INCHES', 'RGB', 1, 0)",
                {size.id, size.companyId, std::string(kWallArtProduct), size.name,
                 std::string(kWallArtMaterial), size.width, size.height, std::int64_t{size.dpi}})) {
            error = db.ErrorMessage();
            return false;
        }
    }
    return true;
}

std::string LabInserts() {
    std::string text;
    for (const auto& lab : Labs())
        text += (text.empty() ? "" : "\n") + std::string("INSERT INTO Company VALUES (") +
                SqlText::Quoted(lab.id) + "," + SqlText::Quoted(lab.name) + ");";
    return text;
}

std::string SizeInserts() {
    std::string text;
    for (const auto& size : Sizes()) {
        const std::vector<std::string> values = {
            SqlText::Quoted(size.id),
            SqlText::Quoted(size.companyId),
            SqlText::Quoted(size.name),
            QuotedDecimal(size.width),
            QuotedDecimal(size.height),
            SqlText::Quoted(std::to_string(size.dpi)),
            SqlText::Quoted(size.units),
            QuotedDecimal(size.innerBleed),
            QuotedDecimal(size.outerBleed),
            "'RGB'",
            "'1'",
            size.singleFirstLast ? "'1'" : "'0'",
            QuotedDecimal(size.singleWidth),
            QuotedDecimal(size.singleHeight),
            size.minPages ? SqlText::Quoted(std::to_string(*size.minPages)) : "NULL",
            size.maxPages ? SqlText::Quoted(std::to_string(*size.maxPages)) : "NULL",
            "NULL",
            "NULL",
            "NULL",
            "'1'"};
        std::string insert = "INSERT INTO PrintSizes VALUES(";
        for (std::size_t i = 0; i < values.size(); ++i)
            insert += (i == 0 ? "" : ",") + values[i];
        text += (text.empty() ? "" : "\n") + insert + ");";
    }
    return text;
}

std::string RenameUpdates() {
    std::string text;
    for (const auto& rename : Renames())
        text += (text.empty() ? "" : "\n") + std::string("UPDATE PrintSizes SET Name = ") +
                SqlText::Quoted(rename.name) + " WHERE Id = " + SqlText::Quoted(rename.id) + ";";
    return text;
}

} // namespace BuiltInCatalogue
