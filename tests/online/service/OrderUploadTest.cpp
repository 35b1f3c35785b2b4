#include "support/ServiceFixture.h"

#include "online/service/RestConnector.h"
#include "platform/Encoding.h"

#include <chrono>
#include <fstream>

using testsupport::JsonReply;

namespace {

class OrderUpload : public testsupport::ServiceFixture {
protected:
    // An order folder file: the picture's bytes as Base64 text.
    std::filesystem::path WritePicture(const std::string& name, const std::string& bytes) {
        const auto path = mHome.Root() / name;
        std::ofstream(path, std::ios::binary) << platform::EncodeBase64(bytes);
        return path;
    }

    RoFile File(const std::filesystem::path& path) {
        RoFile file;
        file.File = path;
        file.FileName = path.filename().string();
        file.OrderItemId = "item-1";
        file.PageNumber = 3;
        file.Width = 1200;
        file.Height = 800;
        file.PosX = 0.5;
        file.CropWidth = 1200;
        file.LayoutHeight = 10.25;
        return file;
    }
};

std::string Boundary(const std::string& contentType) {
    const auto at = contentType.find("boundary=");
    return at == std::string::npos ? std::string() : contentType.substr(at + 9);
}

} // namespace

TEST_F(OrderUpload, SendsTheDecodedFileAndThePlacementAsAMultipartForm) {
    mServer.SetReply(
        "/order/attachFileMultipart",
        JsonReply(201, R"({"fileName":"page 1 é.jpg","fileSize":7,"md5":"abc","url":"https://s3/x"})"));
    const std::string bytes("\xFF\xD8jpeg\r\n--\x00\xFF", 11);
    const auto path = WritePicture("page 1 \xC3\xA9.jpg", bytes);
    const auto result = RestConnector::AttachFileToOrder("order-9", File(path));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Md5, "abc");
    EXPECT_EQ(result->FileSize, 7);
    EXPECT_EQ(result->Url, "https://s3/x");
    EXPECT_EQ(result->Error, "");

    const auto request = mServer.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Header("access_token"), kToken);
    const std::string contentType = request.Header("Content-Type");
    ASSERT_TRUE(contentType.starts_with("multipart/form-data; boundary=OrvixFormData"));
    const std::string b = Boundary(contentType);
    std::string expected =
        "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"file\"; filename=\"page%201%20%C3%A9.jpg\"\r\n"
        "Content-Type: image/jpeg\r\nContent-Length: 11\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
        bytes + "\r\n--" + b + "\r\n";
    const std::pair<const char*, const char*> fields[] = {
        {"orderId", "order-9"}, {"fileName", "page 1 \xC3\xA9.jpg"},
        {"pageNumber", "3"},    {"height", "800"},
        {"width", "1200"},      {"orderItemId", "item-1"},
        {"posX", "0.5"},        {"posY", "0"},
        {"posWidth", "0"},      {"posHeight", "0"},
        {"cropX", "0"},         {"cropY", "0"},
        {"cropWidth", "1200"},  {"cropHeight", "0"},
        {"layoutWidth", "0"},   {"layoutHeight", "10.25"}};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        expected += std::string("Content-Disposition: form-data; name=\"") + fields[i].first + "\"\r\n\r\n" +
                    fields[i].second + "\r\n--" + b + (i + 1 == std::size(fields) ? "--\r\n" : "\r\n");
    EXPECT_EQ(request.Body, expected);
}

TEST_F(OrderUpload, EveryRequestHasItsOwnBoundary) {
    mServer.SetReply("/order/attachFileMultipart", JsonReply(201, R"({"md5":"m"})"));
    const auto path = WritePicture("a.jpg", "abc");
    RestConnector::AttachFileToOrder("o", File(path));
    RestConnector::AttachFileToOrder("o", File(path));
    const auto requests = mServer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(Boundary(requests[0].Header("Content-Type")), Boundary(requests[1].Header("Content-Type")));
}

TEST_F(OrderUpload, EmptyAndMissingFiles) {
    mServer.SetReply("/order/attachFileMultipart", JsonReply(201, R"({"md5":"m"})"));
    RestConnector::AttachFileToOrder("o", File(WritePicture("empty.jpg", "")));
    const std::string body = mServer.LastRequest().Body;
    EXPECT_NE(body.find("Content-Length: 0\r\nContent-Transfer-Encoding: binary\r\n\r\n\r\n--"),
              std::string::npos);

    RestConnector::AttachFileToOrder("o", File(mHome.Root() / "gone.jpg"));
    const std::string withoutFile = mServer.LastRequest().Body;
    EXPECT_EQ(withoutFile.find("name=\"file\""), std::string::npos);
    EXPECT_NE(withoutFile.find("name=\"orderId\""), std::string::npos);
}

TEST_F(OrderUpload, RefusalCarriesTheFileNameAndTheReason) {
    const auto path = WritePicture("a.jpg", "abc");
    struct Case {
        testsupport::ServerReply reply;
        const char* error;
    };
    for (const Case& c : {Case{JsonReply(500, "disk full"), "disk full"},
                          Case{JsonReply(200, R"({"md5":"m"})"), R"({"md5":"m"})"},
                          Case{testsupport::HtmlReply(201, "<html>proxy</html>"), "<html>proxy</html>"}}) {
        mServer.SetReply("/order/attachFileMultipart", c.reply);
        const auto result = RestConnector::AttachFileToOrder("o", File(path));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->FileName, "a.jpg");
        EXPECT_EQ(result->Md5, "");
        EXPECT_EQ(result->Error, c.error);
    }
}

TEST_F(OrderUpload, AStalledServiceEndsTheUpload) {
    mServer.SetReply("/order/attachFileMultipart", testsupport::NoAnswerReply());
    RestConnector::SetUploadTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    const auto result = RestConnector::AttachFileToOrder("o", File(WritePicture("a.jpg", "abc")));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ(result->Md5, "");
    EXPECT_EQ(result->Error, "");
}
