#pragma once
// The XMP rating, label and keywords of one JPEG file.
//
// Reading takes the packet from the file's XMP segment as the import does (JPEGHeader::XMPData),
// so a file reads alike wherever the program reads it: the toolkit's own file reading refuses
// files for faults outside the XMP (a damaged EXIF directory), and a refusal must never read as
// a file without metadata. A file without XMP reads as no rating and no keywords; a file that
// cannot be read, or whose packet the toolkit refuses, is an error.
//
// Updating changes the record only; Save writes the changes into the file itself (see Save), and
// a failed, killed or abandoned write leaves the file whole: as it was, as written, or put back
// by the next start (RecoverInterruptedWrites). A write changes the XMP
// segment only: every other byte of the photographer's file (EXIF, IPTC, colour profile, pixels)
// stays as it was. Inside the packet only the properties changed through the record are
// rewritten, in place; every other property keeps its bytes (see XMPPacketText), and the written
// packet is read back and compared with what was meant before it is kept. A packet that cannot
// be changed that way is not written. A file with a second XMP segment (which some programs
// write and outside readers read) has the changed properties it holds there changed alike. Only
// regular JPEG files are opened (no symbolic links, devices or folders). Failures raise
// std::runtime_error with the reason, naming the file.
//
// One record at a time updates a file: Open waits while another record (on any thread, or in
// another copy of the program: the file is locked between processes) has the same file open for
// update, until that one is saved or closed, so two writers never lose each other's changes (a
// file another process holds for more than ten seconds is refused as being written by another
// program). A thread must therefore not open a second record on a file it holds open.
// A rating that is not a whole number reads as no rating; the keywords are read all the same.
#include "imaging/helpers/FileHandle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ImageHelper {

class XMPData {
public:
    // Why a photograph whose picture does not read whole to its end marker is not opened for
    // update, by its cause. This copy of the program's journal holds a write of it that was cut
    // short (killed while it moved the picture) and could not be put back yet: the next start of
    // the program puts it back.
    inline static constexpr const char* kTornByAWrite =
        "a write of its rating and keywords was cut short and is not put back yet; it is mended when "
        "the copy of the program that cut it starts again";
    // No write this copy knows of cut it: it came damaged (cut short or garbled on the card or by a
    // copy that went wrong, or a segment short from the start), or a program this copy knows
    // nothing of (another user's copy, on a shared folder) cut it. Its rating and keywords stay in
    // the project.
    inline static constexpr const char* kDamagedAsItCame =
        "it does not read whole to its end, and no write of this copy of the program cut it: it was "
        "damaged as it came from the card or from another program, and its rating and keywords are "
        "kept in the project only";

    explicit XMPData(std::filesystem::path path);
    ~XMPData(); // closes, abandoning unsaved changes
    XMPData(const XMPData&) = delete;
    XMPData& operator=(const XMPData&) = delete;

    // Reads the fields from the file's XMP segment; the file is not kept open.
    void ReadFile();
    // Reads the fields from the file's XMP packet as its JPEG segment holds it
    // (JPEGHeader::XMPData), when the file's bytes were read already: the file is not opened.
    // An empty packet has no rating and no keywords; one larger than an XMP segment holds
    // (65,504 bytes) is refused as unreadable at once.
    void ReadPacket(std::string_view packet);
    // Opens for update and reads the fields; the file stays open, and locked, until Save or
    // Close. A write of this file an earlier run or a killed copy of the program cut short is put
    // back first. A JPEG whose picture then does not read whole to its end marker (PictureEnd) is
    // refused with kTornByAWrite or kDamagedAsItCame, by its cause, never written over.
    void Open();
    // Writes the metadata into the file, in place, and closes it: the photograph stays the same
    // file (its inode, owner, mode, extended attributes and links), and nothing is made beside
    // it. Until the file is whole again, the bytes to be overwritten are kept in the program's
    // own data folder (XmpWriteJournal), so that a write cut short (a kill, a crash, a full disk)
    // is put back at once or at the next start. A photograph that cannot be written (read-only,
    // or another user's) is refused unchanged.
    void Save();
    // Closes without writing; does nothing when nothing is open.
    void Close();

    // Puts back every photograph whose write in place was cut short (the program killed, the
    // machine stopped), as it was before that write, when it is still as the write left it;
    // answers how many were put back. Done at every start, before anything is written.
    static int RecoverInterruptedWrites();

    std::int32_t Rating() const { return mRating; }
    // Sets the xmp:Rating of the open metadata.
    void SetRating(std::int32_t rating);
    const std::string& Label() const { return mLabel; }
    // Sets the xmp:Label of the open metadata (an empty label is written as an empty property).
    void SetLabel(const std::string& label);
    // The document id of the original the file was made from (xmpMM:OriginalDocumentID), else
    // the file's own (xmpMM:DocumentID); empty when it carries neither.
    const std::string& OriginalDocumentId() const { return mOriginalDocumentId; }
    const std::vector<std::string>& KeyWords() const { return mKeyWords; }
    const std::vector<std::string>& HierachicalKeyWords() const { return mHierarchicalKeyWords; }
    // Appends a name to dc:subject.
    void AddKeyword(const std::string& name);
    // Appends a path, as given, to lr:hierarchicalSubject (made as a bag when the file has none).
    void AddHierarchicalKeyword(const std::string& path);
    // Removes every dc:subject item equal to the name, ignoring letter case.
    void DeleteKeyword(const std::string& name);
    // Removes every keyword of the program's keyword catalogue (the names of all its keywords)
    // from dc:subject; keywords set in other programs stay.
    void ClearManagedKeywords(const std::vector<std::string>& catalogue);
    // Replaces the catalogue keywords in dc:subject by the given names, appending each name the
    // file does not hold yet, once however often it is given (ignoring letter case); other items
    // and lr:hierarchicalSubject are left as they are.
    void WriteKeywords(const std::vector<std::string>& keywords, const std::vector<std::string>& catalogue);

private:
    struct Handles;
    class WriterLock;
    void OpenLocked();
    // The file's bytes, its picture's end and its XMP packets, parsed; refused unless it is a
    // whole JPEG whose XMP a camera or an editor could have written.
    void ReadPackets();
    void WriteInPlace(const std::string& updated);
    void ReadFields();
    void RequireOpen() const;
    void ReadKeyWords();

    std::filesystem::path mPath;
    bool mOpen = false;
    std::string mOriginal;                  // the file's bytes when it was opened for update
    std::optional<std::size_t> mPictureEnd; // where their picture's end marker stands
    std::uint64_t mDevice = 0, mInode = 0;  // the file that was opened
    FileHandle mFile;                       // open and locked from Open to Save or Close
    std::unique_ptr<Handles> mHandles;
    std::unique_ptr<WriterLock> mWriterLock; // held from Open to Save or Close
    std::int32_t mRating = 0;
    std::string mLabel;
    std::string mOriginalDocumentId;
    std::vector<std::string> mKeyWords;
    std::vector<std::string> mHierarchicalKeyWords;
};

} // namespace ImageHelper
