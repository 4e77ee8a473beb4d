// Reading a user's file: every kind of thing that can stand under the file's name.
#include "platform/user_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

TEST(UserFile, EachKindOfNameGivesItsOwnAnswerAndNoBytesButAFile) {
  TempDir dir;
  dir.write("plain", "#general\n");
  std::filesystem::create_directory(dir.path() / "folder");
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  PosixUserFiles files;
  const struct {
    const char* name;
    UserFileRead want;
    const char* bytes;
  } cases[] = {
      {"plain", UserFileRead::Ok, "#general\n"},
      {"absent", UserFileRead::Missing, ""},
      {"folder", UserFileRead::Folder, ""},
      {"pipe", UserFileRead::NotPlain, ""},  // answered at once, no writer waited for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "left over";
    EXPECT_EQ(files.read(dir.path() / c.name, bytes), c.want);
    EXPECT_EQ(bytes, c.bytes);
  }
  std::string device;
  EXPECT_EQ(files.read("/dev/null", device), UserFileRead::NotPlain);
}
