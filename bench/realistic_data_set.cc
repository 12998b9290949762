/*
 * Writes a synthetic data set to disk: settings, pattern folders, dictionaries and record files,
 * partly copied from the bundled example and partly generated. GenerateDataSet runs the steps in a
 * fixed order and stops at the first failure, handing back its text. One Random is passed through
 * the generating steps, so the order of the draws is part of the result. Pools holds the Shift-JIS
 * texts that record makers pick from; its known soils must be filled before any record is made.
 * The soil words and the dictionary writer share the same word tables, which is what lets the
 * generated texts resolve.
 */
#include "bench/realistic_data_set.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/encoding.h"

namespace ver4conv::bench {
namespace fs = std::filesystem;
namespace {

// The macro gives the folder of the bundled example, from which the pattern files and the small
// site files are copied.
const fs::path kExamples = VER4CONV_EXAMPLES_DIR;

// A generator of our own (splitmix64) rather than <random>'s distributions, whose results differ
// between standard libraries: the same seed gives the same data set on every system.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // The state moves on by a fixed odd step, wrapping at 64 bits, and only the returned copy is
  // mixed. Each call therefore uses up exactly one step, whatever its result is used for.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n-1.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  // The argument is a share of 10,000, not "one in so many": 4500 is true 45 times in 100, 0 is
  // never true and 10000 always is. It takes one draw either way.
  bool OneIn(int per_10000) { return static_cast<int>(Below(10000)) < per_10000; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    // An empty list would divide by zero in Below. The reference points into the list, so it must
    // not be kept while the list grows.
    return items[Below(items.size())];
  }

 private:
  uint64_t state_;
};

std::vector<std::string> SjisAll(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* text : utf8) out.push_back(Sjis(text));
  return out;
}

// The soil words the generated dictionaries hold, and the words of the terms they lack.
const char* const kAdmixtures[] = {"礫混じり",     "砂混じり",   "シルト混じり",
                                   "粘土混じり",   "貝殻混じり", "腐植物混じり",
                                   "有機物混じり", "礫混り",     "砂混り"};
const char* const kQualities[] = {"砂質", "粘土質", "シルト質", "礫質", "有機質", "火山灰質"};
// Used twice: KnownSoilTexts builds texts from these words and WriteDictionaries gives them codes.
// A word added here gets its dictionary entry by itself, while a new admixture or quality needs
// one written by hand in WriteDictionaries.
const char* const kBaseSoils[] = {"砂",   "粘土", "シルト",   "礫",         "砂礫",        "細砂",
                                  "中砂", "粗砂", "玉石",     "ローム",     "腐植土",      "火山灰",
                                  "軽石", "泥炭", "砂質粘土", "シルト質砂", "粘土質シルト"};
// None of these may become an entry of KISHITU.TXT, or the texts of NewSoilText would no longer
// count as new terms.
const char* const kMissingBaseSoils[] = {"泥岩",     "砂岩",   "凝灰岩", "礫岩",
                                         "頁岩",     "花崗岩", "安山岩", "玄武岩",
                                         "チャート", "石灰岩", "蛇紋岩", "結晶片岩"};

// About 800 texts, 600 and more of them distinct, that the dictionaries resolve whole: a base
// soil, with or without a quality and an admixture in front, and alternations of two of them.
std::vector<std::string> KnownSoilTexts(Random& random) {
  // A base that already holds 質 stands without a further quality, so the 17 bases give 14 × 7 + 3
  // = 101 entries. Three of them come up twice, since 砂質 + 粘土, for example, spells the base 砂質粘土.
  std::vector<std::string> simple;
  for (const char* base : kBaseSoils) {
    if (std::string_view(base).find("混") != std::string_view::npos) continue;
    simple.push_back(base);
    for (const char* quality : kQualities) {
      if (std::string_view(base).find("質") != std::string_view::npos) break;
      simple.push_back(std::string(quality) + base);
    }
  }
  std::vector<std::string> texts = simple;
  for (const char* admixture : kAdmixtures)
    for (const std::string& rest : simple) {
      // 9 admixtures before 101 entries make 909 candidates; at 45 in 100 about 409 stay, which
      // brings the list to some 510 texts. The alternations below fill it up to 640.
      if (random.OneIn(4500)) texts.push_back(admixture + rest);
    }
  while (texts.size() < 640) {
    const std::string& first = random.Pick(simple);
    const std::string& second = random.Pick(simple);
    // The texts are compared by value, so a word that is listed twice does not alternate with
    // itself either. A rejected pair is simply drawn again.
    if (first != second) texts.push_back(first + "と" + second + "の互層");
  }
  // The common soils come up again and again in real logs.
  const size_t distinct = texts.size();
  while (texts.size() < 800) texts.push_back(texts[random.Below(distinct / 4)]);
  // The texts are put together in UTF-8, where the search for 質 works on the literals as written,
  // and converted only once they are complete.
  std::vector<std::string> sjis;
  for (const std::string& text : texts) sjis.push_back(Sjis(text));
  return sjis;
}

// The `serial`-th soil text that the dictionaries lack: a rock, weathered or not, of a colour and
// a class, each one a base soil of its own (the dictionaries keep an added base soil for the
// same text, so a repeated text adds nothing). The range for added base soils (2000 to 3999)
// must not run full: past `distinct` new texts, the earlier ones come up again.
std::string NewSoilText(Random& random, int serial, int distinct) {
  static const char* const kColours[] = {"",       "暗灰色", "灰色",   "褐色",
                                         "黄褐色", "青灰色", "緑灰色", "灰白色"};
  static const char* const kWeathering[] = {"", "風化", "強風化", "弱風化"};
  static const char* const kClasses[] = {"", "（Ｄ級）", "（ＣＬ級）", "（ＣＭ級）", "（ＣＨ級）"};
  // The first `distinct` serials are used as they are and take no draw; later ones draw an earlier
  // number. `distinct` must be above 0.
  const size_t n = static_cast<size_t>(serial < distinct ? serial : random.Below(distinct));
  const size_t rocks = std::size(kMissingBaseSoils), colours = std::size(kColours),
               weathering = std::size(kWeathering);
  // `n` is read as a number with mixed digits: 12 rocks, then 8 colours, 4 degrees of weathering
  // and 5 classes. That makes 1,920 different texts, so `distinct` must not exceed this. For n =
  // 100 the rock is 100 % 12 = 4 (頁岩), the colour 8 % 8 = 0 (none), the weathering 1 (風化) and the
  // class 0 (none), which gives 風化頁岩.
  std::string rock = std::string(kWeathering[n / rocks / colours % weathering]) +
                     kMissingBaseSoils[n % rocks] +
                     kClasses[n / rocks / colours / weathering % std::size(kClasses)];
  return Sjis(kColours[n / rocks % colours] + rock);
}

// A number as a person types one: `decimals` digits after the point, up to `digits` before it;
// now and then (per 10,000 fields) one far too wide for the old release's field.
std::string Number(Random& random, int digits, int decimals, int too_wide) {
  // Seven more digits turn a limit of 100 into 1,000,000,000. The value is drawn evenly below the
  // limit, so nine numbers in ten then have the full nine digits, and a few are shorter.
  if (random.OneIn(too_wide)) digits += 7;
  uint64_t limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  std::string text = std::to_string(random.Below(limit));
  if (decimals > 0) {
    // Adding 100000 keeps the leading zeros: a draw of 4200 becomes "104200", and two decimals
    // from its second character are "04". The six characters allow up to 5 decimals.
    std::string fraction = std::to_string(random.Below(100000) + 100000).substr(1, decimals);
    text += "." + fraction;
  }
  return text;
}

std::string Depth(Random& random, size_t record) {
  // Depths stay below 100 m, as in one boring; record order is enough for the conversions.
  char text[16];
  // Each record lies 0.37 deeper than the last, plus 0 to 0.06: record 3 gives 1.11 to 1.17. Past
  // record 270 the depth wraps, so record 271 starts again at 0.28. Two calls for the same record
  // can differ, as each one draws anew.
  std::snprintf(text, sizeof text, "%.2f",
                static_cast<double>((record * 37 + random.Below(7)) % 9999) / 100);
  return text;
}

// One record: its fields joined by ",".
std::string Join(const std::vector<std::string>& fields) {
  // Nothing is quoted, so a field must not hold a comma byte. The Japanese comma 、 does no harm,
  // as neither of its Shift-JIS bytes is 0x2C.
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += fields[i];
  }
  return line + "\r\n";
}

// The fields of record `n` (from 1) of one Ver4 file.
using RecordMaker = std::function<std::vector<std::string>(Random&, size_t n)>;

struct RecordFile {
  const char* name;
  // Sets the size of the file, not its number of records: 15600 means about 160 bytes a layer, and
  // records are added until that share is reached.
  int kilobytes_per_100000_layers;
  RecordMaker make;
};

// The makers from RecordFiles keep a reference to this object, so it must outlive them and stay
// where it is.
struct Pools {
  std::vector<std::string> colours =
      SjisAll({"暗褐色", "灰色", "暗灰色", "褐色", "黄褐色", "青灰色", "黒色", "灰白色"});
  std::vector<std::string> states =
      SjisAll({"ゆるい", "中位", "密な", "非常に密な", "軟らかい", "硬い", "やや硬い"});
  // The empty text is listed twice on purpose of weight: two remarks in seven come out blank.
  std::vector<std::string> remarks =
      SjisAll({"表層部は植物根を含む", "礫径は最大20mm程度", "", "", "含水やや多い",
               "貝殻片を点在する", "下部ほど粘性が増す"});
  std::vector<std::string> inclusions = SjisAll({"礫", "貝殻", "木片", "腐植物", "軽石", "砂層"});
  std::vector<std::string> tests =
      SjisAll({"標準貫入試験", "乱した試料", "乱さない試料", "ＰＳ検層", "一軸圧縮試験", "圧密試験",
               "粒度試験", "含水比試験", "孔内水平載荷試験", "現場透水試験"});
  std::vector<std::string> lab =
      SjisAll({"標準", "乱さない", "粒度", "含水比", "液性限界", "塑性限界", "湿潤密度"});
  std::vector<std::string> sentences =
      SjisAll({"全体に均質で、", "含水が多く指圧で容易に変形する。", "植物根を多く含み、",
               "礫径は2～20mm程度、亜円礫主体。", "細砂を薄く挟む。", "貝殻片を点在する。",
               "下部ほど締まりが増す。", "孔内水位はGL-2.35m。", "腐植物を混入し、有機臭あり。",
               "砂層部は細砂主体で均質、", "粘土層部はやや硬質。"});
  std::vector<std::string> hardness = SjisAll(
      {"やや締まっている", "硬い。指で押しても凹まない程度の硬さ", "軟らかい", "締まっている", ""});
  std::vector<std::string> water = SjisAll({"GL-", "水位", "孔内水位"});
  // Left empty here because filling it takes a Random. The maker of X12.TXT picks from it, and
  // Pick needs at least one item.
  std::vector<std::string> known_soils;
};

std::string Text(Random& random, const Pools& pools, size_t max_bytes) {
  std::string text;
  // A sentence takes at most 32 bytes in Shift-JIS, so the margin of 40 keeps the text below
  // `max_bytes`. A limit of 40 or less gives an empty text.
  while (text.size() + 40 < max_bytes) {
    text += random.Pick(pools.sentences);
    if (random.OneIn(3000)) break;
  }
  return text;
}

// `num` carries the too-wide share by value into the makers, while the pools are captured by
// reference. The order of the table matters too: the files are made in this order from one
// generator, so moving or adding an entry changes the files after it.
std::vector<RecordFile> RecordFiles(const Pools& p, int w) {
  auto num = [w](Random& r, int digits, int decimals) { return Number(r, digits, decimals, w); };
  auto id = [](size_t n) { return std::to_string(n); };
  return {
      {"X3.TXT", 1200,
       [&p, id](Random& r, size_t n) -> std::vector<std::string> {
         // A braced list is evaluated from left to right, so the draws follow the order of the
         // fields. The same calls as arguments of an ordinary function would have no such fixed
         // order.
         return {id(n), Depth(r, n),      r.Pick(p.colours), "", r.Pick(p.states),
                 "",    r.Pick(p.remarks)};
       }},
      {"X4.TXT", 1400,
       [&p, id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n), Depth(r, n), "", "", r.Pick(p.inclusions)};
       }},
      {"X5.TXT", 800,
       [id](Random& r, size_t n) {
         std::vector<std::string> f = {id(n), Depth(r, n)};
         // The first five of these fields hold 0 to 5, the last four 0 or 1.
         for (int i = 0; i < 9; ++i) f.push_back(std::to_string(r.Below(i < 5 ? 6 : 2)));
         return f;
       }},
      {"X11.TXT", 700,
       [&p, id, num](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n), Depth(r, n), num(r, 2, r.OneIn(3000) ? 1 : 0), "", p.tests[0]};
       }},
      {"X12.TXT", 6500,
       [&p, id](Random& r, size_t n) -> std::vector<std::string> {
         std::string text =
             r.Pick(p.known_soils) + Sjis("。") + Text(r, p, 40 + r.Below(r.OneIn(50) ? 400 : 240));
         return {id(n), Depth(r, n), text};
       }},
      {"X120.TXT", 300,
       [&p, id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n), Depth(r, n), Text(r, p, 60 + r.Below(120))};
       }},
      {"X14.TXT", 300,
       [id, num](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n), Depth(r, n), num(r, 1, 2), num(r, 1, 2)};
       }},
      {"X6.TXT", 15600,
       [&p, id, num](Random& r, size_t n) {
         std::vector<std::string> f(68);
         f[0] = id(n);
         f[1] = "T-" + id(n);
         f[2] = num(r, 2, 0);
         // Drawn once and used twice: a second call of Depth could differ by up to 0.06, and the
         // two fields are to be equal.
         const std::string top = Depth(r, n);
         f[4] = top;
         f[5] = top;
         f[6] = num(r, 2, 0);
         f[7] = r.OneIn(5000) ? "" : "30";
         for (int i = 8; i < 16; ++i)
           if (r.OneIn(4000)) f[i] = num(r, 2, 0);
         // The condition draws again on each pass. Slot 28 is always filled, slot 29 is reached
         // two times in three, and slot 30 one time in three after that, so a record has one to
         // three names.
         for (int i = 28; i < 28 + 1 + static_cast<int>(r.Below(3)); ++i) f[i] = r.Pick(p.tests);
         return f;
       }},
      {"X7.TXT", 5800,
       [&p, id, num](Random& r, size_t n) {
         std::vector<std::string> f(68);
         f[0] = id(n);
         f[1] = "B-" + std::to_string(1 + n % 9);
         f[4] = Depth(r, n);
         // The depth of the following record, 0.31 to 0.43 below the one before it except where
         // Depth wraps.
         f[5] = Depth(r, n + 1);
         f[6 + r.Below(6)] = num(r, 2, r.Below(2) * 2);
         f[47 + r.Below(12)] = r.Pick(p.lab);
         // This can hit the slot just filled and replace its name, so a record holds one or two of
         // them.
         f[49 + r.Below(10)] = r.Pick(p.lab);
         return f;
       }},
      {"R30.TXT", 300,
       [id](Random& r, size_t n) -> std::vector<std::string> {
         // R31.TXT to R35.TXT share this shape of six fields and differ in the ranges of the
         // numbers; R34.TXT alone fills the fourth and sixth fields.
         return {id(n),
                 Depth(r, n),
                 std::to_string(1 + r.Below(5)),
                 "",
                 std::to_string(1 + r.Below(12)),
                 ""};
       }},
      {"R31.TXT", 2700,
       [id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n),
                 Depth(r, n),
                 std::to_string(1 + r.Below(5)),
                 "",
                 std::to_string(1 + r.Below(12)),
                 ""};
       }},
      {"R32.TXT", 200,
       [id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n),
                 Depth(r, n),
                 std::to_string(1 + r.Below(5)),
                 "",
                 std::to_string(1 + r.Below(20)),
                 ""};
       }},
      {"R33.TXT", 600,
       [id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n),
                 Depth(r, n),
                 std::to_string(1 + r.Below(5)),
                 "",
                 std::to_string(1 + r.Below(20)),
                 ""};
       }},
      {"R34.TXT", 300,
       [id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n),
                 Depth(r, n),
                 std::to_string(1 + r.Below(9)),
                 "x",
                 std::to_string(1 + r.Below(20)),
                 "y"};
       }},
      {"R35.TXT", 200,
       [id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n),
                 Depth(r, n),
                 std::to_string(1 + r.Below(9)),
                 "",
                 std::to_string(1 + r.Below(20)),
                 ""};
       }},
      {"R41.TXT", 4400,
       [id](Random& r, size_t n) {
         // Eleven fields: after number and depth, three are always filled and each of the other
         // six one time in four.
         std::vector<std::string> f = {id(n), Depth(r, n)};
         for (int i = 0; i < 9; ++i)
           f.push_back(i < 3 || r.OneIn(2500) ? std::to_string(1 + r.Below(9)) : "");
         return f;
       }},
      {"R72.TXT", 800,
       [&p, id, num](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n), Depth(r, n),  num(r, 2, 0), num(r, 1, 0),
                 "x",   num(r, 1, 0), "y",          r.Pick(p.hardness)};
       }},
      {"R13.TXT", 100,
       [&p, id](Random& r, size_t n) -> std::vector<std::string> {
         return {id(n), Depth(r, n), r.Pick(p.water), "x"};
       }},
      {"L200.TXT", 1200,
       [id, num](Random& r, size_t n) {
         std::vector<std::string> f = {id(n),        Depth(r, n),  Depth(r, n + 1), num(r, 2, 1),
                                       num(r, 2, 2), num(r, 2, 0), num(r, 1, 3)};
         // Each of the eight is blank two times in three, which leaves 15 fields whatever is
         // drawn.
         for (int i = 0; i < 8; ++i) f.push_back(r.Below(3) ? "" : std::to_string(r.Below(10)));
         return f;
       }},
      {"L201.TXT", 6200,
       [id, num](Random& r, size_t n) {
         std::vector<std::string> f = {id(n), Depth(r, n), "0.30", num(r, 2, 0), "", num(r, 1, 2)};
         for (int i = 0; i < 9; ++i) f.push_back(r.Below(2) ? "" : num(r, 2, 2));
         return f;
       }},
      {"L202.TXT", 500,
       [id, num](Random& r, size_t n) {
         std::vector<std::string> f = {id(n), Depth(r, n), num(r, 1, 2), num(r, 1, 2)};
         for (int i = 0; i < 11; ++i) f.push_back("");
         return f;
       }},
  };
}

// Binary mode keeps "\r\n" as written on Windows too. The stream is flushed before it is tested,
// since a full disk may show only when the buffer goes out; a file that did not open fails the
// same test.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

// Returns an empty string on success, like the other steps, so that the caller can keep the first
// message as its own result.
std::string CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  if (!error)
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  return error ? from.string() + ": " + error.message() : "";
}

// One line of the old release's dictionaries; MAJIRI.TXT and SHITU.TXT codes have a blank in
// front.
std::string DictionaryLine(int code, int digits, const std::string& sjis_name, int number) {
  char code_text[8], tail[32];
  std::snprintf(code_text, sizeof code_text, digits == 3 ? " %03d" : "%04d", code % 10000);
  std::snprintf(tail, sizeof tail, ",    ,    ,    ,%4d\r\n", number % 10000);
  // The name is padded to 20 bytes, not characters: 礫混じり takes 8 bytes and gets 12 blanks. The
  // size is compared first because the subtraction is unsigned; a longer name is kept whole and
  // widens the line.
  std::string name =
      sjis_name + std::string(sjis_name.size() < 20 ? 20 - sjis_name.size() : 0, ' ');
  return code_text + ("," + name) + tail;
}

// The real entries, below and above the range for added ones, then fillers up to `total` with
// names no soil text holds, in codes above that range.
std::string Dictionary(const std::vector<std::pair<int, const char*>>& low,
                       const std::vector<std::pair<int, const char*>>& high, int digits, int total,
                       const char* filler_word, int filler_first, int filler_last) {
  std::string bytes;
  int number = 0;
  for (const auto& [code, name] : low) bytes += DictionaryLine(code, digits, Sjis(name), ++number);
  for (const auto& [code, name] : high) bytes += DictionaryLine(code, digits, Sjis(name), ++number);
  // Zero or negative when `total` does not exceed the real entries; the loop then adds nothing and
  // the real entries all stay.
  int fillers = total - static_cast<int>(low.size() + high.size());
  const int span = filler_last - filler_first + 1;
  // Fillers beyond the span share codes, as old dictionaries edited by hand do.
  for (int k = 0; k < fillers; ++k) {
    // The running number keeps the names apart even where the codes are the same.
    std::string name = Sjis("試") + std::to_string(k) + Sjis(filler_word);
    // Spreads the fillers evenly over the span. MAJIRI.TXT with 1,000 entries has 993 fillers for
    // the 589 codes 411 to 999: k = 0 and 1 both get 411, k = 2 gets 412, and k = 992 gets 999.
    bytes +=
        DictionaryLine(filler_first + (k * span / std::max(fillers, 1)), digits, name, ++number);
  }
  return bytes;
}

std::string WriteDictionaries(const fs::path& old_patterns, int entries) {
  const std::string majiri = Dictionary({{101, "礫混じり"},
                                         {102, "砂混じり"},
                                         {103, "シルト混じり"},
                                         {104, "粘土混じり"},
                                         {105, "貝殻混じり"},
                                         {106, "腐植物混じり"}},
                                        {{410, "有機物混じり"}}, 3, entries, "混入", 411, 999);
  const std::string shitu = Dictionary(
      {{101, "砂質"}, {102, "粘土質"}, {103, "シルト質"}, {104, "礫質"}, {105, "有機質"}},
      {{420, "火山灰質"}}, 3, entries, "系", 421, 999);
  std::vector<std::pair<int, const char*>> kishitu_high;
  // The bases take 5010, 5020 and so on up to 5170, above the range for added base soils and below
  // 6010, which is given to 埋土 after the loop. The fillers start at 6020.
  int code = 5010;
  for (const char* base : kBaseSoils) {
    std::string_view b(base);
    if (b == "ローム")
      kishitu_high.push_back({code, "ローム（関東）"});
    else if (b == "腐植土")
      kishitu_high.push_back({code, "腐植土（黒泥）"});
    else
      kishitu_high.push_back({code, base});
    code += 10;
  }
  kishitu_high.push_back({6010, "埋土"});
  const std::string kishitu =
      Dictionary({{1010, "表土"}, {1020, "盛土"}}, kishitu_high, 4, entries, "層", 6020, 9999);
  if (!WriteFile(old_patterns / "MAJIRI.TXT", majiri) ||
      !WriteFile(old_patterns / "SHITU.TXT", shitu) ||
      !WriteFile(old_patterns / "KISHITU.TXT", kishitu))
    return "cannot write the dictionaries";
  return "";
}

}  // namespace

std::string GenerateDataSet(const fs::path& folder, int layers, uint64_t seed,
                            const GeneratedDataSetOptions& options) {
  std::error_code error;
  // Deletes whatever the folder held, so the caller must pass one that is used for nothing else.
  fs::remove_all(folder, error);
  const fs::path site = folder / "site", old_patterns = folder / "patterns" / "old",
                 system = folder / "system";
  for (const fs::path& p : {site, old_patterns, system}) {
    fs::create_directories(p, error);
    if (error) return p.string() + ": " + error.message();
  }
  if (!WriteFile(system / "Patdat32.ini", "[PATDAT]\r\nC:\\patterns\\ver4\\\r\n") ||
      !WriteFile(system / "Patdat.ini", "[PATDAT]\r\nC:\\patterns\\old\\\r\n"))
    return "cannot write the settings";
  std::string failure = CopyTree(kExamples / "patterns" / "ver4", folder / "patterns" / "ver4");
  for (const char* name : {"KONNYU.TXT", "L22.txt", "L9.txt"}) {
    // Checked before each copy, so that the first failure ends the work and its message is not
    // overwritten.
    if (!failure.empty()) break;
    fs::copy_file(kExamples / "patterns" / "old" / name, old_patterns / name,
                  fs::copy_options::overwrite_existing, error);
    if (error) failure = std::string(name) + ": " + error.message();
  }
  if (failure.empty()) failure = WriteDictionaries(old_patterns, options.dictionary_entries);
  // The title files, the heading file of X5 and the site sheet are as small as ever.
  for (const char* name : {"titl01.txt", "titl02.txt", "titl03.txt", "X5.hed", "K100.TXT"}) {
    if (!failure.empty()) break;
    fs::copy_file(kExamples / "site" / name, site / name, fs::copy_options::overwrite_existing,
                  error);
    if (error) failure = std::string(name) + ": " + error.message();
  }
  if (!failure.empty()) return failure;

  // The one source of chance for the whole data set. The soil texts draw first, then X1.TXT, then
  // the other files in table order; a draw added anywhere shifts all that follow, and the same
  // seed then gives other data.
  Random random(seed);
  Pools pools;
  // Has to come before the first record, as both X1.TXT and X12.TXT pick from this list.
  pools.known_soils = KnownSoilTexts(random);

  // X1.TXT: one record a layer. 1,500 distinct new texts leave room in the range for added base
  // soils (2000 to 3999) for a few runs more.
  constexpr int kDistinctNewTerms = 1500;
  std::string bytes;
  int new_terms = 0;
  for (int k = 1; k <= layers; ++k) {
    const bool new_term = random.OneIn(options.new_terms_per_10000);
    // The counter moves only for layers that bring a new term, so the serials have no gaps. With
    // 10,000 layers and a share of 100 in 10,000, about 100 new texts appear.
    std::string soil = new_term ? NewSoilText(random, new_terms++, kDistinctNewTerms)
                                : random.Pick(pools.known_soils);
    bytes += Join({std::to_string(k), Depth(random, k), "", soil});
  }
  if (!WriteFile(site / "X1.TXT", bytes)) return "cannot write X1.TXT";

  // The other record files: records until the file has its share of bytes for this many layers,
  // and at least one.
  for (const RecordFile& file : RecordFiles(pools, options.too_wide_per_10000)) {
    // Computed as a double because the product soon outgrows an int: 15600 × 1024 × 135 is already
    // too large. For 10,000 layers X6.TXT gets a target of 1,597,440 bytes.
    const size_t target = static_cast<size_t>(
        static_cast<double>(file.kilobytes_per_100000_layers) * 1024 * layers / 100000);
    bytes.clear();
    // The size is tested before each record, so the file ends with a whole record and may pass the
    // target by part of one. With 0 layers X1.TXT is empty, but each of these files still gets its
    // first record.
    for (size_t n = 1; n == 1 || bytes.size() < target; ++n) bytes += Join(file.make(random, n));
    if (!WriteFile(site / file.name, bytes)) return std::string("cannot write ") + file.name;
  }
  return "";
}

}  // namespace ver4conv::bench
