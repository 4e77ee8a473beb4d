// The configuration reader: each section's box texts, the tokenizer with scanf's word rules,
// the section scan with its error boxes, and the check that config.txt is there.
#include "core/config_reader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/fatal.h"
#include "core/layout_context.h"
#include "core/text.h"

// Each table gives six texts in field order; box3_title keeps its default "ZIR - Erreur" and
// other_header stays null.
const SectionTexts kGeneralTexts = {
    "#general",
    "Impossible d'ouvrir le fichier de configuration général 'Config.txt'",
    "Le fichier 'config.txt' comporte une ligne trop complexe dans la section '#general'",
    "Section '#general' (ligne>75 blocs) commençant par (taper sur Entrée) : ",
    "Section #general Erreur ligne :",
    nullptr};
const SectionTexts kAigTexts = {
    "#aig",
    "Impossible d'ouvrir le fichier de configuration des aiguillages 'Config.txt'",
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#aig'",
    "Section '#aig' (ligne>75 blocs) commençant par (taper sur entrée) : ",
    "Section #aig Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #aig Erreur ligne :"};
const SectionTexts kAigautoTexts = {
    "#aigauto",
    "Impossible d'ouvrir le fichier de configuration du #aigauto",
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#aigauto'",
    "Section '#aigauto' (ligne>75 blocs) commençant par (taper sur Entrée) : ",
    "Section #aigauto Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #aigauto,\n\nErreur de description sur la ligne :"};
const SectionTexts kBalautoTexts = {
    "#balauto",
    "Impossible d'ouvrir le fichier de configuration du #balauto",
    "Le fichier 'config.txt' comporte une ligne trop complexe dans la section '#balauto'",
    "Section '#balauto' (ligne>75 blocs) commençant par (taper sur Entrée) : ",
    "Section #balauto Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #balauto,\n\nErreur de description sur la ligne :"};
const SectionTexts kDeplTexts = {
    "#depl",
    "Impossible d'ouvrir le fichier de configuration des déplacements 'Config.txt'",
    "Le fichier 'config.txt' comporte une ligne trop complexe dans la section '#depl'",
    "Section '#depl' (ligne>75 blocs) commençant par (taper sur Entrée) : ",
    "Section #depl Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #Déplacement,\n\nErreur de description sur la ligne :"};
const SectionTexts kGarageTexts = {
    "#garage",
    "Impossible d'ouvrir le fichier de configuration des garages 'Config.txt'",
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#garage'",
    "Section '#garage' (ligne>75 blocs) commençant par (taper sur entrée) : ",
    "Section #garage Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #Garage,\n\nErreur de description sur la ligne :"};
const SectionTexts kHoroTexts = {
    "#horo",
    "Impossible d'ouvrir le fichier de configuration de l'horodateur 'Config.txt'",
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#horo",
    "Section '#horo' (ligne>75 blocs) commençant par (taper sur entrée) : ",
    "Section #horo Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #horo,\n\nErreur de description sur la ligne :"};
const SectionTexts kItiTexts = {
    "#iti",
    "Impossible d'ouvrir le fichier de configuration des itinéraires 'Config.txt'",
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#iti",
    "Section '#iti' (ligne>75 blocs) commençant par (taper sur entrée) : ",
    "Section #iti Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #Itineraire,\n\nErreur de description sur la ligne :"};
// #train has its own wording for a missing file; its reader shows that box itself.
const SectionTexts kTrainTexts = {
    "#train",
    nullptr,
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#train'",
    "Section '#train' (ligne>75 blocs) commençant par (taper sur entrée) : ",
    "Section #train Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #train,\n\nErreur de description sur la ligne :"};
// The only table here that also sets the last two fields: its own third-box title and a second
// header, so seek_section accepts "#vibrator" as well as "#vib".
const SectionTexts kVibTexts = {
    "#vib",
    "Impossible d'ouvrir le fichier de configuration du vibreur 'config.txt'",
    "Le fichier config.txt comporte une ligne trop complexe dans la section '#vib'",
    "Section '#vib' (ligne>75 blocs) commençant par (taper sur entrée) : ",
    "Section #vib Erreur ligne :",
    "Fichier 'config.txt',\n\nSection #Vib,\n\nErreur de description sur la ligne : ",
    "ZIr - Erreur",
    "#vibrator"};

namespace {

// Letters, digits, '_', '[', ']' and the Windows-1252 range 0xE0..0xF9 build words; '-' does so
// only with the minus switch. With the switch off, "a-b" reads as the three tokens "a", "-", "b".
bool is_word_byte(int c, bool minus_switch) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '[' || c == ']' || (c >= 0xE0 && c <= 0xF9) || (minus_switch && c == '-');
}

// The white space of scanf's %s.
bool is_scanf_space(int c) {
  // The same six characters that isspace accepts in the C locale.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* kConfigFile = "config.txt";

}  // namespace

// Fails without side effects when the read fails; otherwise the decoded text replaces any text
// held before.
bool ConfigText::load(const LayoutContext& layout, const char* name) {
  std::string bytes;
  if (layout.host.files().read(work_file(layout, name), bytes) != UserFileRead::Ok) return false;
  load_bytes(bytes);
  return true;
}

void ConfigText::load_bytes(std::string_view bytes) {
  bytes_ = decode_text_file(bytes);
  // Zero bytes left after decoding mean no text encoding we know (a binary file, UTF-32...).
  readable_ = bytes_.find('\0') == std::string::npos;
  // Reading restarts from the beginning of the new text.
  pos_ = 0;
}

bool ConfigText::skip_word_beginning_with(char first) {
  const size_t start = pos_;
  std::string word;
  // An empty result short-circuits before word[0] is read; on no match the position goes back, so
  // the word stays to be read again.
  if (next_word(word) && word[0] == first) return true;
  pos_ = start;
  return false;
}

int ConfigText::get() {
  if (pos_ >= bytes_.size()) return -1;
  // The unsigned char cast keeps bytes of 0x80 and above positive, so none of them can be mistaken
  // for the end value -1.
  return static_cast<unsigned char>(bytes_[pos_++]);
}

bool ConfigText::next_word(std::string& word) {
  word.clear();
  int c = get();
  while (c != -1 && is_scanf_space(c)) c = get();
  while (c != -1 && !is_scanf_space(c)) {
    word += static_cast<char>(c);
    c = get();
  }
  // The delimiter is put back, so a following line-based read still sees the newline.
  if (c != -1) unget();
  return !word.empty();
}

bool ConfigText::first_word_of_line(std::string& word) {
  if (!next_word(word)) return false;
  // After the word, the rest of the line, its '\n' and any blank space after it are consumed, as
  // scanf's "%*[^\n]\n" would do.
  int c = get();
  while (c != -1 && c != '\n') c = get();
  while (c != -1 && is_scanf_space(c)) c = get();
  if (c != -1) unget();
  return true;
}

int read_config_line(ConfigText& file, TokenLine& line, bool minus_switch) {
  // Every slot is cleared first, so each token is NUL-terminated whatever was read before.
  for (auto& slot : line.tok) slot.fill('\0');
  line.count = 0;
  int length = 0;
  // Traced on "a:12;": "a" ends at ':', ':' is its own token, "12" ends at ';', then ';' is stored
  // too and ends the line, giving 4 tokens.
  for (;;) {
    const int c = file.get();
    if (c == -1) {  // the end of the text (the loader ends its last line)
      line.count = 0;
      return 0;
    }
    if (is_word_byte(c, minus_switch)) {
      // The word is wiped and not counted; its remaining bytes stay in the text and begin the next
      // call's first word.
      if (length == kTokenSize - 1) {  // the word reached 250 characters: it is dropped
        line.tok[static_cast<size_t>(line.count)].fill('\0');
        return 1;
      }
      line.tok[static_cast<size_t>(line.count)][static_cast<size_t>(length++)] =
          static_cast<char>(c);
      continue;
    }
    // Any byte that is not a word byte ends the word being collected.
    if (length > 0) {
      length = 0;
      // A count of 75 is returned as is; next_line treats it as a line that is too complex.
      if (++line.count == kMaxTokens) return 1;
    }
    // Every other byte, such as ':', ',', '!' or '@', becomes a one-character token.
    if (c != ' ' && c != '\t' && c != '\n') {
      line.tok[static_cast<size_t>(line.count)][0] = static_cast<char>(c);
      if (++line.count == kMaxTokens) return 1;
    }
    // A line holding only a token that begins with ']' returns 0 like the end of the text, which
    // closes the section.
    if (c == '\n' || c == ';') return (line.count == 1 && line.tok[0][0] == ']') ? 0 : 1;
  }
}

std::string tokens_text(const char* prefix, const TokenLine& line) {
  std::string text = prefix;
  for (int i = 0; i < line.count; ++i) {
    // Two spaces before each token.
    text += "  ";
    text += cp1252_to_utf8(line[i]);
  }
  return text;
}

void fatal_config_box(LayoutContext& layout, const std::string& title, const std::string& text) {
  layout.host.message_box(title, text, BoxIcon::Error);
  // The throw follows the box, so callers never continue past a fatal error.
  throw FatalConfigError(text);
}

bool seek_section(ConfigText& text, const char* header, const char* other_header) {
  std::string word;
  while (text.first_word_of_line(word)) {
    // The whole first word of a line must equal a name exactly; the search consumes every line it
    // reads, so the text stands after the header.
    if (word == header || (other_header != nullptr && word == other_header)) {
      // The opening '[' on the next line; a file that lacks it loses no word of its first line.
      text.skip_word_beginning_with('[');
      return true;
    }
  }
  return false;
}

ConfigSection::ConfigSection(LayoutContext& layout, const SectionTexts& texts, MinusMode minus)
    : layout_(layout),
      texts_(texts),
      saved_minus_(layout.minus_switch),
      restore_minus_(minus == MinusMode::Off) {
  if (!text_.load(layout, kConfigFile)) {
    fatal_config_box(layout, "Erreur",
                     texts.open_failure != nullptr ? texts.open_failure
                                                   : "Impossible d'ouvrir le fichier 'config.txt'");
  }
  // The switch is changed only after the load succeeded: a constructor that throws runs no
  // destructor, so nothing would restore it.
  if (restore_minus_) layout.minus_switch = false;
  // Without a header, found_ stays false and the first next_line returns false.
  found_ = seek_section(text_, texts.header, texts.other_header);
}

ConfigSection::~ConfigSection() {
  if (restore_minus_) layout_.minus_switch = saved_minus_;
}

bool ConfigSection::next_line(TokenLine& line) {
  // Once found_ is false, every later call returns false at once.
  while (found_) {
    if (read_config_line(text_, line, layout_.minus_switch) == 0) break;
    // The three boxes are shown in turn; the last one throws.
    if (line.count >= kMaxTokens) {
      layout_.host.message_box("Erreur", texts_.too_complex, BoxIcon::Error);
      layout_.host.message_box("Erreur", texts_.box2, BoxIcon::Error);
      fatal_config_box(layout_, texts_.box3_title, tokens_text(texts_.box3_prefix, line));
    }
    // Unlike read_config_line, this ends the section even when other tokens follow the ']'.
    if (line.count > 0 && line[0][0] == ']') break;
    for (int i = 0; i < line.count; ++i) {
      if (line[i][0] == '@') {
        line.count = i;
        break;
      }
    }
    // A line that is empty after the comment cut loops on to the next one.
    if (line.count > 0) return true;
  }
  found_ = false;
  return false;
}

void ConfigSection::description_error(const TokenLine& line) const {
  fatal_config_box(layout_, "ZIR - Erreur", tokens_text(texts_.description_prefix, line));
}

bool panel_file_present(const LayoutContext& layout) {
  std::error_code error;
  // The error_code overload makes any filesystem error read as "absent" instead of throwing.
  return std::filesystem::exists(work_file(layout, "config_tco.txt"), error);
}

void check_config_present(LayoutContext& layout) {
  ConfigText text;
  if (text.load(layout, kConfigFile)) {
    if (text.readable()) return;
    fatal_config_box(layout, "Erreur",
                     "Le fichier de configuration   'config.txt'   n'est pas un fichier texte "
                     "lisible\n\nIl contient des octets nuls : enregistrez-le en UTF-8, en "
                     "Windows-1252 ou en UTF-16 (\"Unicode\").\n\nFin de ZIR");
  }
  // Reached only when the load failed, since the box above never returns.
  fatal_config_box(layout, "Erreur",
                   "Le fichier de configuration   'config.txt'   est introuvable \n\nZIR a besoin "
                   "du fichier de configuration  'config.txt'  dans le même répertoire que "
                   "l'exécutable\n\n(si vous voulez juste déboguer la carte alors créez un fichier "
                   "vide)\n\nFin de ZIR");
}
