#include "persistence/settings/BuiltInKeywords.h"

#include "persistence/engine/SqlText.h"

#include <utility>

namespace BuiltInKeywords {
namespace {

KeywordRow K(std::string name, std::string id, std::optional<std::string> description = std::string(),
             bool editable = true) {
    return KeywordRow{std::move(name), std::move(id), std::move(description), editable};
}

// The keywords "Category 1" to "Category 10" of a custom category; the first is not editable.
std::vector<KeywordRow> Numbered(const std::vector<std::string>& ids) {
    std::vector<KeywordRow> keywords;
    for (std::size_t i = 0; i < ids.size(); ++i)
        keywords.push_back(K("Category " + std::to_string(i + 1), ids[i], std::string(), i != 0));
    return keywords;
}

std::string QuotedOrNull(const std::optional<std::string>& text) {
    return text ? SqlText::Quoted(*text) : "null";
}

} // namespace

const std::vector<Category>& Categories() {
    static const std::vector<Category> categories = {
        {"Auto Design",
         "835060f9-8c9e-4f6a-b28c-3c033acd7d00",
         "Keywords to facilitate auto design",
         {K("Main Image", kMainImageId, "Auto design keyword for Main Images", false),
          K("Cover Photo", kCoverPhotoId, "Auto design keyword for Cover Photo", false),
          K("Panorama", kPanoramaId, "Auto design keyword for Panorama", false)}},
        {"Wedding",
         "376af7db-f71a-43f9-910b-f323e4ee8d4e",
         "Wedding Category",
         {K("Details", "00b43fc4-244b-4198-bb5f-92dc2556c203"),
          K("Location", "ff020848-ffe9-4894-9512-e43d65289842"),
          K("Bride Getting Ready", "c0dfcd87-45f4-4c39-8b2f-549f66ee13fb"),
          K("Groom Getting Ready", "17fc53bd-9c41-46a9-bf93-b4fc01950da1", std::nullopt),
          K("First Look", "aba2f692-8c16-48b6-8d24-119e85109ee5", std::nullopt),
          K("Ceremony", "0c40dec6-5bd0-4f05-bee4-d68226dfb634", std::nullopt),
          K("Formals", "ae50a64d-aa59-43d6-a12e-1bf341b40edf", std::nullopt),
          K("Portraits", "60df51e0-6086-4781-b391-4516a38ab013", std::nullopt),
          K("Reception", "6ae5a4d6-9aa4-499b-8be9-9b6f1088e227", std::nullopt),
          K("Exit", "cfb9f571-bbcb-4e58-ada6-3a054817a49b", std::nullopt)}},
        {"Portrait",
         "de87edc0-173e-4be0-8677-f919061137df",
         "Portrait Category",
         {K("Family", "1cd7458a-f5d5-4a65-80d2-55e0384c8cd4"),
          K("Children Only", "ac24448b-5a9a-4372-a79a-35d8812e797c"),
          K("Parents Only", "a39f9c56-4023-437e-bcf1-39ce28ab0be2"),
          K("Child 1", "b87c7281-d277-4e07-9f3f-5aad21773cc4"),
          K("Child 2", "686b77c1-86e5-466a-900e-0a5e26ee26c1"),
          K("Child 3", "aef3bdab-9c6e-4198-9386-0a93d6a56e61"),
          K("Location 1", "8355c052-7e50-4c27-83d7-1e16dc8b957e"),
          K("Location 2", "02a5b678-959d-4515-8836-21928e069e39"),
          K("Location 3", "df154c9c-c306-4ac9-a9a9-79c1092d8330"),
          K("Location 4", "a6237daf-6d5a-49df-8991-218e34b9c744")}},
        {"Seniors",
         "c466446e-f5fc-4cad-9ede-2a8e0ee196e1",
         "Seniors Category",
         {K("In Studio 1", "5c9799ea-8877-4144-b619-4f0004c2d8ec"),
          K("In Studio 2", "4e1d6d28-8276-440e-9eb2-506d61c42ce7"),
          K("Location 1", "27e5da61-4b4e-44d7-b800-cb4eb2526033"),
          K("Location 2", "021989a0-e9e8-4888-b666-783e7b6eb8b6"),
          K("Location 3", "748eefed-bc84-43f0-b3b9-3e4b47598b76"),
          K("Location 4", "2801ae20-c758-49c5-88e8-2dbe6af621f3"),
          K("Outfit 1", "57cb9886-a869-4093-a5d9-74e0344c957e"),
          K("Outfit 2", "68422c57-59e0-470c-bd0a-94588e0fc407"),
          K("Outfit 3", "3679e0da-ed6c-4df2-81ea-ed9383d807e9"),
          K("Outfit 4", "2703fe2e-931f-42f7-a53b-0f2a89dd3cd0")}},
        {"Event",
         "f7909e7c-d0c6-4282-8a2c-10f2e14578b0",
         "Event Category",
         {K("Pre-Event", "a8e4ef24-69a0-42be-bb21-634d91edccb7"),
          K("Speech 1", "864a75e6-456e-40ad-873f-51fab3cedfe6"),
          K("Speech 2", "3fe3c5dd-3119-4500-b51e-f737d3282104"),
          K("Speech 3", "e0f3fe0b-4741-4f4d-b892-176cb14fa3db"),
          K("Cocktails", "a68bf57b-d20f-4c40-a9f3-bd1ec41f5680"),
          K("Dance", "7e657127-4ab6-4009-8eef-3ec2690b6c07"),
          K("Group Photos 1", "8e286eb3-0a71-4416-aaea-04e1221868c8"),
          K("Group Photos 2", "a9b3fee2-c2ca-42d6-b7b4-8fc1d2de613b"),
          K("Group Photos 3", "f3868e80-3c9f-4ee9-9a10-94aa90b969b1"),
          K("Group Photos 4", "5b73b0e7-493c-4b2c-a156-b83be4a29db5")}},
        {"Budoir",
         "748b1851-b8c9-4df7-971f-33b336c3df8b",
         "Boudoir Category",
         {K("In Studio 1", "7e864954-1736-4a86-a459-bdfd71deec1c"),
          K("In Studio 2", "17d0c4ff-5156-4b14-befa-a72c1801040a"),
          K("Location 1", "a9486879-7cb3-40f2-b7e9-ce5bad931ca7"),
          K("Location 2", "668efc83-a285-441f-a00d-e25c63af51d9"),
          K("Location 3", "36422ef5-2da9-4f8a-a81b-a23e4e64947e"),
          K("Location 4", "11584d3e-568e-4d4a-8348-a8d2939a620e"),
          K("Outfit 1", "58a89c04-ac56-4dd5-b03a-259b9bd9f7b9"),
          K("Outfit 2", "9cc3bf02-1aec-4169-9270-a4d0052dbb16"),
          K("Outfit 3", "6941fc04-65b4-47c4-92a4-7c9674b78a74"),
          K("Outfit 4", "907c8bf5-29a6-4417-a026-3fe1509578bd")}},
        {"Custom 1", "9d528240-04e1-4e19-83ee-951392fcc8f2", "Custom Category 1",
         Numbered({"a461287c-31af-4a89-8016-ed2a56501101", "6e52e36f-a1a9-480e-b89d-366fab96f730",
                   "8600d7b8-a892-4cea-bde8-11fa4c295581", "14397724-3b7b-4768-a618-f00f2eaeb020",
                   "eb384cdf-ddf3-44d6-aab4-dc3b671c6d47", "ad61bade-d377-46e8-8a63-0124ca438cbf",
                   "53d7a722-ea57-4f87-b4bd-f665c7b67870", "a57009f7-66e9-42e2-ac02-831ccb649700",
                   "2ded501b-1e12-4801-9664-85cd592aea83", "a04455dc-af88-42b8-b048-c4dfb129a054"})},
        // "Custom 2" has the same description as "Custom 1" in every installation.
        {"Custom 2", "3e647c60-55c0-4200-b7f7-51b1f54b57b8", "Custom Category 1",
         Numbered({"fd822d77-8f77-48f7-921a-14d5b3d92964", "edd8cc68-196b-4c6a-97e7-62001243a8d8",
                   "c5a456da-49e5-42b0-a4bb-c0b26fe882d9", "122dd620-587b-4957-ac83-930e29945614",
                   "ee389494-b26e-43cb-8425-bee24cb86733", "f8cdc1da-3ba2-445b-96e0-3d1fb7c5fea8",
                   "3a69f9c6-0715-4977-83cc-ecc0a14bae77", "29587af9-f18c-4694-aef2-f5cc110fbc12",
                   "08c89534-8058-424b-9145-41cbe487a436", "e2cc301e-ca2f-420d-bb65-d357d6ef1021"})},
    };
    return categories;
}

std::string Script() {
    std::string script =
        "Delete from KeywordCategoryAssignment;\nDelete from KeywordCategory;\nDelete from Keywords;\n";
    for (const auto& category : Categories()) {
        script += "-- " + category.name + "\n";
        script += "Insert Into 'KeywordCategory' Values(" + SqlText::Quoted(category.id) + ", " +
                  SqlText::Quoted(category.name) + ", " + SqlText::Quoted(category.description) + ");\n";
        auto keywords = category.keywords;
        // The keyword rows of "Wedding" have always been written with "Location" first.
        if (category.name == "Wedding")
            std::swap(keywords[0], keywords[1]);
        for (const auto& keyword : keywords)
            script += "Insert Into 'Keywords' Values(" + SqlText::Quoted(keyword.id) + ", " +
                      SqlText::Quoted(keyword.name) + ", " + QuotedOrNull(keyword.description) + ", " +
                      (keyword.editable ? "1" : "0") + ");\n";
        for (const auto& keyword : category.keywords)
            script += "Insert Into 'KeywordCategoryAssignment' Values(" + SqlText::Quoted(category.id) +
                      ", " + SqlText::Quoted(keyword.id) + ");\n";
    }
    return script;
}

} // namespace BuiltInKeywords
