/*
 * Runs FileUtilities against a real data folder and checks the results through std::filesystem, so
 * that its own answers are not taken on trust. The first tests cover the optional enciphering of
 * stored text. The next ones cover the border of the data folder: names that climb out, links that
 * lead out, and the folder itself as a target for deletion. The rest go through ordinary saving,
 * loading, listing and deleting, including the resource copy and a write from a worker thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "PersistenceFixture.h"
#include "persistence/Encryption.h"
#include "persistence/FileUtilities.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using FileUtilitiesTest = testing::PersistenceTest;

// Reads without FileUtilities, so its path checks play no part. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileUtilitiesTest, EncodeThenDecodeGivesTheTextBack) {
    // The cases run from no text at all to 1000 characters, which takes many cipher blocks, with
    // multi-byte characters in between.
    for (std::string text : {std::string(), std::string("{\"Level\":3}"), std::string("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x90\xA0"), std::string(1000, 'q')}) {
        std::string stored = FileUtilities::EncodeData(text);
        EXPECT_EQ(stored, Encryption::Encrypt(std::string_view(text), FileUtilities::kDefaultGameKey));
        EXPECT_EQ(FileUtilities::DecodeData(stored), text);
    }
}

// DecodeData falls back to its input, so a file stored as plain text still loads. The samples fail
// at different stages: some are not Base64, one is not whole blocks and one has bad padding.
TEST_F(FileUtilitiesTest, TextThatDoesNotDecipherComesBackUnchanged) {
    for (const char* text : {"{\"Level\":3}", "plain words", "2eiK03k9f8j9Lq1l4pUVWQ==", "AAAA"})
        EXPECT_EQ(FileUtilities::DecodeData(text), text);
}

TEST_F(FileUtilitiesTest, WithTheCipherOffBothDirectionsAreTheIdentity) {
    FileUtilities::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FileUtilities::EncodeData("abc"), "abc");
    // The input is a real cipher text, so getting it back unchanged shows that no deciphering was
    // tried.
    EXPECT_EQ(FileUtilities::DecodeData("L2HWkvHCB0E1RSxk27DNVw=="), "L2HWkvHCB0E1RSxk27DNVw==");
}

TEST_F(FileUtilitiesTest, ThePassphraseSettingIsTheOneUsed) {
    FileUtilities::SetGameKey("Other1");
    std::string stored = FileUtilities::EncodeData("hello");
    EXPECT_EQ(stored, Encryption::Encrypt(std::string_view("hello"), "Other1"));
    EXPECT_NE(stored, "L2HWkvHCB0E1RSxk27DNVw==");
    EXPECT_EQ(FileUtilities::DecodeData(stored), "hello");
}

TEST_F(FileUtilitiesTest, PathsThatLeaveTheDataFolderAreRefused) {
    fs::path outside = fs::path(folder).parent_path() / "reef-outside.txt";
    struct Case {
        std::string path;
        bool isAbsolute;
    };
    // "a/../../escape.txt" goes down one folder and up two, ending one level above the data
    // folder. The absolute path with "/../" begins with the folder's own name, so comparing the
    // start of the string without resolving the dots would let it through. A relative name passed
    // with the absolute flag is refused as well.
    const Case cases[] = {
        {"", false},
        {"/etc/passwd", false},
        {"../escape.txt", false},
        {"a/../../escape.txt", false},
        {"a/b/../../../escape.txt", false},
        {outside.string(), true},
        {folder + "/../reef-outside.txt", true},
        {"relative/with/flag.txt", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(FileUtilities::SaveTextFile("x", c.path, c.isAbsolute).has_value()) << c.path;
        EXPECT_FALSE(FileUtilities::LoadFile(c.path, c.isAbsolute).has_value()) << c.path;
        EXPECT_FALSE(FileUtilities::DeleteFile(c.path, c.isAbsolute)) << c.path;
        EXPECT_FALSE(FileUtilities::IsFileExist(c.path, c.isAbsolute)) << c.path;
        // This call has no flag and expects an absolute path, which is why it refuses the last row
        // even though that name would lie inside the folder.
        EXPECT_FALSE(FileUtilities::SaveFileOtherThread({1}, c.path).has_value()) << c.path;
        // One refusal for each of the five calls above, the plain existence question included.
        EXPECT_EQ(log.CountPart(LogLevel::Error, "[Files] Refused"), 5) << c.path;
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "escape.txt"));
}

// Names inside the data folder that lead out of it through a symbolic link are refused
// like names that climb out with "..": nothing is written, made, read or deleted out
// there. A link that stays inside the folder is followed.
TEST_F(FileUtilitiesTest, PathsThatALinkLeadsOutOfTheDataFolderAreRefused) {
    // The name starts with the data folder's full path, so a bare comparison of string beginnings
    // would take this neighbour for the inside.
    const fs::path outside = fs::path(folder + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "theirs.txt") << "theirs";
    struct Case {
        const char* name;
        const char* link;   // made in the data folder
        fs::path target;
        const char* path;   // the name given to FileUtilities
    } cases[] = {
        {"a file linked to a file outside", "theirs.txt", outside / "theirs.txt", "theirs.txt"},
        {"a file linked to a file not made yet", "new.txt", outside / "new.txt", "new.txt"},
        {"a folder linked outside", "saves", outside, "saves/theirs.txt"},
        {"a relative link that climbs out", "up", fs::path(".."), "up/escape.txt"},
        {"a link to a link outside", "hop", fs::path("theirs.txt"), "hop"},
    };
    // All links are made before any is tried, because "hop" points to the link from the first row
    // and leaves the folder only by way of it.
    for (const Case& c : cases) {
        std::error_code ec;
        // Clears a link of the same name if there is one; the error code keeps a missing one from
        // throwing.
        fs::remove(fs::path(folder) / c.link, ec);
        fs::create_symlink(c.target, fs::path(folder) / c.link);
    }
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(FileUtilities::SaveTextFile("x", c.path).has_value()) << c.name;
        EXPECT_FALSE(FileUtilities::SaveFile({1, 2}, c.path).has_value()) << c.name;
        EXPECT_FALSE(FileUtilities::LoadFile(c.path).has_value()) << c.name;
        EXPECT_FALSE(FileUtilities::DeleteFile(c.path)) << c.name;
        // Merely asking for the path is refused too, with an empty string as the answer.
        EXPECT_EQ(FileUtilities::GetWritablePath(c.path), "") << c.name;
        EXPECT_EQ(log.CountPart(LogLevel::Error, "a symbolic link leads it out of the data folder"), 5) << c.name;
    }
    // The old content shows that neither the writes nor the deletion went through the links. The
    // next check matters for the link whose target did not exist: writing through it would have
    // created the file.
    EXPECT_EQ(ReadAll(outside / "theirs.txt"), "theirs");
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "escape.txt"));

    // A link round in a circle is refused too.
    fs::create_symlink("loop", fs::path(folder) / "loop");
    EXPECT_FALSE(FileUtilities::SaveTextFile("x", "loop/a.txt").has_value());

    // Inside the folder a link leads where it says, and the real path is given back.
    fs::create_directories(fs::path(folder) / "real");
    fs::create_symlink("real", fs::path(folder) / "alias");
    auto written = FileUtilities::SaveTextFile("mine", "alias/a.txt");
    ASSERT_TRUE(written.has_value());
    // The returned path has the link resolved: "alias/a.txt" comes back as "real/a.txt".
    EXPECT_EQ(*written, (fs::path(folder) / "real/a.txt").string());
    EXPECT_EQ(ReadAll(fs::path(folder) / "real/a.txt"), "mine");
    // This folder lies beside the data folder, not in it, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(FileUtilitiesTest, TheDataFolderItselfIsNeverDeleted) {
    ASSERT_TRUE(FileUtilities::SaveTextFile("keep", "keep.txt").has_value());
    // Different spellings that all come down to the data folder once the dots are resolved. With
    // replace set, accepting one of them would empty the whole folder.
    for (const char* root : {".", "a/..", "./", "sub/../."}) {
        LogCapture log;
        EXPECT_FALSE(FileUtilities::CreateDirectory(root, true)) << root;
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "names the data folder itself")) << root;
    }
    EXPECT_FALSE(FileUtilities::CreateDirectory(folder, true));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "keep.txt"));
    // Listing the folder itself is fine.
    auto files = FileUtilities::GetFiles(".");
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(files->size(), 1u);
}

TEST_F(FileUtilitiesTest, CreateDirectoryReplaceEmptiesAndOtherwiseLeavesAlone) {
    // Saving makes the missing "saves" folder on the way.
    ASSERT_TRUE(FileUtilities::SaveTextFile("x", "saves/a.txt").has_value());
    EXPECT_TRUE(FileUtilities::CreateDirectory("saves", false));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "saves/a.txt"));
    EXPECT_TRUE(FileUtilities::CreateDirectory("saves", true));
    EXPECT_TRUE(fs::is_directory(fs::path(folder) / "saves"));
    EXPECT_TRUE(fs::is_empty(fs::path(folder) / "saves"));
    EXPECT_TRUE(FileUtilities::CreateDirectory("fresh/deeper", false));
    EXPECT_TRUE(fs::is_directory(fs::path(folder) / "fresh/deeper"));
}

TEST_F(FileUtilitiesTest, FilesRoundTripAsBytesTextAndLines) {
    auto written = FileUtilities::SaveTextFile("one\r\ntwo\nthree", "notes/a.txt");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, (fs::path(folder) / "notes/a.txt").string());
    EXPECT_EQ(FileUtilities::GetWritablePath("notes/a.txt"), *written);
    auto lines = FileUtilities::LoadTextFile("notes/a.txt");
    ASSERT_TRUE(lines.has_value());
    // Both kinds of line ending split the text and neither stays in the lines.
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
    // An absolute path inside the folder is accepted with the flag.
    auto bytes = FileUtilities::LoadFile(*written, true);
    ASSERT_TRUE(bytes.has_value());
    // Loaded as bytes, the line endings are kept: 3 + 2 + 3 + 1 + 5 = 14.
    EXPECT_EQ(bytes->size(), 14u);

    const std::vector<uint8_t> binary = {0, 1, 2, 255};
    ASSERT_TRUE(FileUtilities::SaveFile(binary, "notes/b.bin").has_value());
    EXPECT_EQ(FileUtilities::LoadFile("notes/b.bin"), binary);

    auto files = FileUtilities::GetFiles("notes");
    ASSERT_TRUE(files.has_value());
    // The listing gives full paths, and the order is part of what is expected.
    EXPECT_EQ(*files, (std::vector<std::string>{*written, (fs::path(folder) / "notes/b.bin").string()}));
    // A missing folder gives no value, which is different from an empty list.
    EXPECT_FALSE(FileUtilities::GetFiles("missing").has_value());
    EXPECT_FALSE(FileUtilities::LoadFile("notes/missing.txt").has_value());

    EXPECT_TRUE(FileUtilities::DeleteFile("notes/a.txt"));
    // The file is already gone, so a second deletion reports false.
    EXPECT_FALSE(FileUtilities::DeleteFile("notes/a.txt"));
}

TEST_F(FileUtilitiesTest, IsFileExistMakesTheMissingFolder) {
    EXPECT_FALSE(FileUtilities::IsFileExist("new/folder/file.txt"));
    // Asking has a side effect: the answer was no, yet the parent folders now exist, so the save
    // below finds them in place.
    EXPECT_TRUE(fs::is_directory(fs::path(folder) / "new/folder"));
    FileUtilities::SaveTextFile("x", "new/folder/file.txt");
    EXPECT_TRUE(FileUtilities::IsFileExist("new/folder/file.txt"));
}

TEST_F(FileUtilitiesTest, ResourceCopyAndWorkerThreadWrites) {
    // The last argument asks for a second copy, which lands under "Resources" within the data
    // folder.
    auto path = FileUtilities::SaveTextFile("{}", "configs/x.json", false, true);
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(fs::exists(fs::path(folder) / "Resources/configs/x.json"));
    // One ".." would only leave "Resources"; the second leaves the data folder.
    EXPECT_FALSE(FileUtilities::SaveFileToResource("{}", "../../escape.json").has_value());

    std::optional<std::string> fromWorker;
    std::thread worker([&] { fromWorker = FileUtilities::SaveFileOtherThread({'o', 'k'}, folder + "/worker/out.bin"); });
    // The result is written by the worker, so it may be read only after the join.
    worker.join();
    ASSERT_TRUE(fromWorker.has_value());
    // Written under an absolute path and read back under a relative one, both naming the same
    // file.
    EXPECT_EQ(FileUtilities::LoadFile("worker/out.bin"), (std::vector<uint8_t>{'o', 'k'}));
}

}  // namespace
}  // namespace reef
