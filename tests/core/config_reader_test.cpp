// The configuration reader: the tokenizer's words, limits and minus switch, and the section scan
// over every encoding and line end, with its boxes.
#include "core/config_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "support/child_status.h"
#include "support/temp_dir.h"

namespace {

// Collects the token lines that read_config_line gives until it returns 0, and keeps each result
// when results is given.
std::vector<std::vector<std::string>> tokenize(const std::string& bytes, bool minus,
                                               std::vector<int>* results = nullptr) {
  ConfigText text;
  text.load_bytes(bytes);
  TokenLine line;
  std::vector<std::vector<std::string>> lines;
  for (;;) {
    const int r = read_config_line(text, line, minus);
    if (results != nullptr) results->push_back(r);
    std::vector<std::string> tokens;
    // The same line object is reused by each call, so its words are copied into strings before the
    // next read.
    for (int i = 0; i < line.count; ++i) tokens.emplace_back(line[i]);
    // A 0 with no tokens adds nothing; a 0 with tokens keeps that line first, and the loop ends
    // either way.
    if (r == 0 && tokens.empty()) break;
    lines.push_back(tokens);
    if (r == 0) break;
  }
  return lines;
}

using Lines = std::vector<std::vector<std::string>>;

TEST(Tokenizer, WordsPunctuationAndLineEnds) {
  EXPECT_EQ(tokenize("a1 b_2\t[x]\n", true), (Lines{{"a1", "b_2", "[x]"}}));
  // ':', '.' and '=' each stand alone, while letters, digits, '_' and brackets join into one word.
  EXPECT_EQ(tokenize("tdv:a.b=3\n", true), (Lines{{"tdv", ":", "a", ".", "b", "=", "3"}}));
  // ';' is both a token and a line end
  EXPECT_EQ(tokenize("a ; b\n", true), (Lines{{"a", ";"}, {"b"}}));
  // a CR before LF is dropped; the last line is read even without its line feed
  EXPECT_EQ(tokenize("a b\r\nc d", true), (Lines{{"a", "b"}, {"c", "d"}}));
}

TEST(Tokenizer, MinusSwitch) {
  EXPECT_EQ(tokenize("x -12\n", true), (Lines{{"x", "-12"}}));
  // With the switch off, '-' is a token of its own and 12 follows it.
  EXPECT_EQ(tokenize("x -12\n", false), (Lines{{"x", "-", "12"}}));
}

TEST(Tokenizer, AccentedBytes) {
  // é (0xE9) is a word character, É (0xC9) a token of its own; UTF-8 input reads the same.
  EXPECT_EQ(tokenize("\xE9t\xC9"
                     "a\n",
                     true),
            (Lines{{"\xE9t", "\xC9", "a"}}));
  // A UTF-8 é comes back as the single Latin-1 byte 0xE9.
  EXPECT_EQ(tokenize("étÉa\n", true), (Lines{{"\xE9t", "\xC9", "a"}}));
}

TEST(Tokenizer, ClosingBracketLineEndsWithZero) {
  std::vector<int> results;
  tokenize("a\n]\nb\n", true, &results);
  // The lone ']' line gives 0, so the b after it is never read.
  EXPECT_EQ(results, (std::vector<int>{1, 0}));
  results.clear();
  tokenize("] end\n", true, &results);  // two tokens: not the lone-bracket line
  EXPECT_EQ(results.front(), 1);
}

TEST(Tokenizer, SeventyFiveTokensCutTheLine) {
  std::string line;
  // 80 one-letter words, five more than the 75-token limit.
  for (int i = 0; i < 80; ++i) line += "w ";
  line += "\n";
  const Lines lines = tokenize(line, true);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 75u);
  EXPECT_EQ(lines[1].size(), 5u);  // the rest of the physical line
}

TEST(Tokenizer, TwoHundredFiftyCharacterWordIsDropped) {
  const std::string word249(249, 'a');
  EXPECT_EQ(tokenize("x " + word249 + "\n", true), (Lines{{"x", word249}}));
  const std::string word250(250, 'b');
  // 249 characters are kept, but at 250 the word is dropped and ends that token line, so the c
  // glued after it starts the next one.
  const Lines lines = tokenize("x " + word250 + "c y\n", true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"x"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"c", "y"}));
}

TEST(Tokenizer, RandomBytesStayInsideTheTokenTable) {
  // A fixed seed keeps the rounds repeatable; sizes run from 0 to 3999 in steps of 37, every third
  // round adds a 600-byte word beyond the 250 limit, and the switch alternates. With no
  // expectation, the test passes when every round returns.
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int size = round * 37 % 4000;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(byte(rng));
    if (round % 3 == 0) bytes += std::string(600, 'z');
    tokenize(bytes, round % 2 == 0);
  }
}

TEST(Sections, ScanFindsHeaderSkipsBracketCutsCommentsAndEnds) {
  TestSystem t;
  // #aigx must not match #aig; the real header may be indented and followed by words, the '[' line
  // is skipped, '@' cuts comments, blank and whole-comment lines give nothing, and '] end' stops
  // the scan before 'after'.
  t.dir.write("config.txt",
              "#aigx\n[\nnot this\n]\n"
              "  #aig  trailing words\n[\nline one @ comment here\n\n@ whole comment\n"
              "two 2;three\n] end\nafter\n");
  ConfigSection section(t.sys, kAigTexts);
  TokenLine line;
  std::vector<std::string> firsts;
  while (section.next_line(line))
    firsts.push_back(std::string(line[0]) + "/" + std::to_string(line.count));
  // two/3 counts two, 2 and ';', since ';' ends the line after itself.
  EXPECT_EQ(firsts, (std::vector<std::string>{"line/2", "two/3", "three/1"}));
}

TEST(Sections, Utf8FileWithByteOrderMarkFindsItsFirstHeader) {
  TestSystem t;
  // The byte order mark is skipped, so the #aig on the first line is still found.
  t.dir.write("config.txt", "\xEF\xBB\xBF#aig\n[\nté 1\n]\n");
  ConfigSection section(t.sys, kAigTexts);
  TokenLine line;
  ASSERT_TRUE(section.next_line(line));
  EXPECT_STREQ(line[0], "t\xE9");
}

// Latin-1 text as UTF-16: each character one unit whose high byte is 0.
std::string utf16(std::string_view latin1, bool little, bool mark) {
  // FF FE marks little-endian and FE FF big-endian.
  std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : latin1) out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

TEST(Sections, EncodingsAndLineEndsOfEveryEditor) {
  // Each case holds one line of two tokens, with é, between #aig and ']'; each must give that line
  // and then end.
  const std::string body = "#aig\r\n[\r\nt\xE9 1\r\n]\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16 little-endian with its mark", utf16(body, true, true)},
      {"UTF-16 big-endian with its mark", utf16(body, false, true)},
      {"UTF-16 without a mark", utf16(body, true, false)},
      {"CR alone ends lines", "#aig\r[\rt\xE9 1\r]\r"},
      {"no line feed after the last line", "#aig\n[\nt\xE9 1"},
      {"no opening bracket", "#aig\nt\xE9 1\n]\n"},
  };
  for (const auto& c : cases) {
    TestSystem t;
    t.dir.write("config.txt", c.bytes);
    ConfigSection section(t.sys, kAigTexts);
    TokenLine line;
    ASSERT_TRUE(section.next_line(line)) << c.what;
    EXPECT_STREQ(line[0], "t\xE9") << c.what;
    EXPECT_EQ(line.count, 2) << c.what;
    EXPECT_FALSE(section.next_line(line)) << c.what;
  }
}

TEST(Sections, AFileThatIsNoTextIsSaidToBeSo) {
  TestSystem t;
  // The length is given because the embedded zero bytes would end a C string right after #general.
  t.dir.write("config.txt", std::string("#general\0\0\0\x01\x02", 13));
  EXPECT_THROW(check_config_present(t.sys), FatalConfigError);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_NE(t.host.boxes[0].text.find("n'est pas un fichier texte lisible"), std::string::npos);
}

TEST(Sections, APipeNamedConfigTxtIsNoFileToWaitOn) {
  // Its open would hold the start-up until some program wrote to it.
  TestSystem t;
  ASSERT_EQ(mkfifo((t.dir.path() / "config.txt").c_str(), 0600), 0);
  // The lambda returns 0 for the one-box error, 2 for any other box count and 1 when no error
  // came; the limit given is 5000, and the message reads -1 as a wait past it.
  const int status = status_within(5000, [&t] {
    try {
      check_config_present(t.sys);
    } catch (const FatalConfigError&) {
      return t.host.boxes.size() == 1 ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(status, 0) << "-1: it waited";
}

// Without an #aig header the scan yields no line and does not throw.
TEST(Sections, MissingHeaderGivesNoLines) {
  TestSystem t;
  t.dir.write("config.txt", "#general\n[\nrelief off\n]\n");
  ConfigSection section(t.sys, kAigTexts);
  TokenLine line;
  EXPECT_FALSE(section.next_line(line));
}

TEST(Sections, TooComplexLineShowsThreeBoxesAndStops) {
  TestSystem t;
  std::string line = "#general\n[\n";
  // 76 tokens, one more than the limit of 75.
  for (int i = 0; i < 76; ++i) {
    line += 'k';
    line += std::to_string(i);
    line += ' ';
  }
  t.dir.write("config.txt", line + "\n]\n");
  ConfigSection section(t.sys, kGeneralTexts);
  TokenLine tokens;
  EXPECT_THROW(section.next_line(tokens), FatalConfigError);
  ASSERT_EQ(t.host.boxes.size(), 3u);
  EXPECT_EQ(t.host.boxes[0].title, "Erreur");
  EXPECT_EQ(t.host.boxes[0].text,
            "Le fichier 'config.txt' comporte une ligne trop complexe dans la section '#general'");
  EXPECT_EQ(t.host.boxes[1].text,
            "Section '#general' (ligne>75 blocs) commençant par (taper sur Entrée) : ");
  // The third box quotes the tokens in the description style, with two spaces before each.
  EXPECT_EQ(t.host.boxes[2].title, "ZIR - Erreur");
  EXPECT_EQ(t.host.boxes[2].text.rfind("Section #general Erreur ligne :  k0  k1  k2", 0), 0u);
}

TEST(Sections, DescriptionErrorQuotesTheTokens) {
  TestSystem t;
  // The Latin-1 bytes are read as tokens, and the box shows them as UTF-8 été, with two spaces
  // before each token.
  t.dir.write("config.txt", "#vib\n[\nbad \xE9t\xE9 line\n]\n");
  ConfigSection section(t.sys, kVibTexts);
  TokenLine line;
  ASSERT_TRUE(section.next_line(line));
  EXPECT_THROW(section.description_error(line), FatalConfigError);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].title, "ZIR - Erreur");
  EXPECT_EQ(t.host.boxes[0].text,
            "Fichier 'config.txt',\n\nSection #Vib,\n\nErreur de description sur la ligne :   "
            "bad  été  line");
}

TEST(Sections, MinusSwitchIsOffWhileAnOffSectionReads) {
  TestSystem t;
  t.sys.minus_switch = true;
  t.dir.write("config.txt", "#depl\n[\nd1 -5\n]\n");
  {
    // MinusMode::Off reads d1 -5 as d1, '-' and 5; leaving the scope restores the switch to true.
    ConfigSection section(t.sys, kDeplTexts, MinusMode::Off);
    TokenLine line;
    ASSERT_TRUE(section.next_line(line));
    EXPECT_EQ(line.count, 3);
  }
  EXPECT_TRUE(t.sys.minus_switch);
}

TEST(Sections, MissingFileShowsTheSectionsOpenFailure) {
  TestSystem t;
  // No config.txt is written; the failure text comes from the section's text table, here the
  // garages' one.
  EXPECT_THROW(ConfigSection(t.sys, kGarageTexts), FatalConfigError);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].title, "Erreur");
  EXPECT_EQ(t.host.boxes[0].text,
            "Impossible d'ouvrir le fichier de configuration des garages 'Config.txt'");
}

}  // namespace
