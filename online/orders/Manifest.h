#pragma once
// The "manifest.json" of an order folder: which order of the online service the folder belongs
// to, what it is called, which files belong to it and how far their upload has got. The one reader
// and writer of that file, for the ordering wizards, the folder scan and the upload processing.
//
// The first write builds the JSON object from the mapped properties and Files; from then on (and
// after a read) writes change only "uploadStatus", "error" and "statusReport", so members
// written by a newer version of the program, or not known here, survive. "error" is written but
// never read. "statusReport" is there only once the upload has owed the service a status report.
#include "core/types/Date.h"
#include "online/orders/OrderStates.h"
#include "online/service/RestObject.h"
#include "platform/FolderItem.h"

#include <optional>
#include <string>
#include <vector>

class Manifest : public RestObject {
public:
    static constexpr const char* kFileName = "manifest.json";

    // What a manifest without the member reads as.
    static std::string kUknownAlbum() { return "Unknown Album"; }
    static std::string kUknownBook() { return "Unknown Book"; }
    static std::string kUknownCompany() { return "Unknown Company"; }

    std::string AlbumName;
    std::string BookName;
    std::string CompanyName;
    std::string Error;
    std::string OrderId;   // the order's id on the service, also the name of the order folder
    std::string OrderType; // "ALBUM", "WALLART" or empty
    std::string SubprojectName;
    GlobalDefs::UploadStatus OrderUploadStatus = GlobalDefs::UploadStatus::Pending;
    // The status text the online service has still to accept for the order ("PENDING" once all
    // its files are sent); empty when nothing is owed. Read from and written to "statusReport".
    std::string StatusReport;

    // When the manifest was first written, taken when it is read: the earlier of the file's and
    // its folder's creation times, as a rewrite replaces the file but never the folder.
    std::optional<Date> DateCreated;
    // The elements of "files", each an object in the form of an order file record.
    std::vector<platform::JSONItem> Files;
    // The whole object as read or first written.
    std::optional<platform::JSONItem> ManifestJSON;

    Manifest() = default;
    // Sets File and reads it.
    explicit Manifest(const platform::FolderItem& file);

    // Fills the manifest from the file; nothing happens when there is no file or it does not
    // exist. Raises FException when the file cannot be read and platform::JSONException when its
    // text is no manifest (not a JSON object, "orderId" or "files" missing, a member of the wrong
    // kind); members read before the failure keep their new values.
    void ReadManifest(const std::optional<platform::FolderItem>& file);
    // Stores the status and writes the file through a temporary file renamed over it, so a write
    // cut short leaves the previous manifest. Raises FException when there is no file or it
    // cannot be written.
    void WriteManifest(GlobalDefs::UploadStatus status);

    // The file set, or else "manifest.json" in the folder named OrderId inside the orders folder
    // (made when missing), kept from then on; nothing while OrderId is empty. Raises FException
    // for an OrderId that is not a plain folder name.
    std::optional<platform::FolderItem> File();
    void SetFile(std::optional<platform::FolderItem> file) { mFile = std::move(file); }

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

private:
    std::optional<platform::FolderItem> mFile;
};
