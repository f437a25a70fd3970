// Build-time generator of the pinyin letter lists.
//
// Usage: pinyin_gen <bzip2> <Unihan_Readings.txt.bz2> <out.h> <out.cpp>
//
// Reads the first kMandarin reading of every character from the Unihan readings (decompressed
// through the bzip2 program) and writes, for each letter A..Z, the characters that code page 936
// encodes outside the letter ranges of the boundary table: the GB2312 level-1 characters from
// B0A1 up to, not including, D7F9. GBK characters whose codes fall between those (trail byte below
// A1) are not GB2312 characters and go into the lists by their reading.
// The I and U lists are fixed; the characters of the exclusion list stand in no list.

#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr unsigned kRangeFirst = 0xB0A1;  // first boundary character
constexpr unsigned kRangeEnd = 0xD7F9;    // last boundary character, in no range

bool inLetterRange(unsigned code) {
    return code >= kRangeFirst && code < kRangeEnd && (code & 0xFF) >= 0xA1;
}

// Fixed lists (UTF-8).
const char* const kIList = "乁";
const char* const kUList = "屗徚斏曢朑桛歚毜毝毮洜烪焑焽燞癷皼贘躼辪鍂鎼鐢闧霻鶑";
// Characters that stand in no list.
const char* const kExcluded = "囝禧锆";

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "pinyin_gen: %s\n", message.c_str());
    std::exit(1);
}

// Decodes one UTF-8 sequence at s[pos], advancing pos; returns 0xFFFFFFFF when malformed.
char32_t decodeUtf8(const std::string& s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(pos);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFFFFFF;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < s.size();) {
        char32_t cp = decodeUtf8(s, pos);
        if (cp == 0xFFFFFFFF) fail("malformed UTF-8: " + s);
        out.push_back(cp);
    }
    return out;
}

// Upper-case initial of a pinyin syllable's first letter, 0 when unknown.
char initialOf(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return static_cast<char>(cp - 'a' + 'A');
    if (cp >= 'A' && cp <= 'Z') return static_cast<char>(cp);
    static const std::map<char32_t, char> accented = {
        {U'ā', 'A'}, {U'á', 'A'}, {U'ǎ', 'A'}, {U'à', 'A'},
        {U'ē', 'E'}, {U'é', 'E'}, {U'ě', 'E'}, {U'è', 'E'}, {U'ê', 'E'}, {U'ế', 'E'}, {U'ề', 'E'},
        {U'ī', 'I'}, {U'í', 'I'}, {U'ǐ', 'I'}, {U'ì', 'I'},
        {U'ō', 'O'}, {U'ó', 'O'}, {U'ǒ', 'O'}, {U'ò', 'O'},
        {U'ū', 'U'}, {U'ú', 'U'}, {U'ǔ', 'U'}, {U'ù', 'U'},
        {U'ü', 'V'}, {U'ǖ', 'V'}, {U'ǘ', 'V'}, {U'ǚ', 'V'}, {U'ǜ', 'V'},
        {U'ḿ', 'M'}, {U'ń', 'N'}, {U'ň', 'N'}, {U'ǹ', 'N'},
    };
    auto it = accented.find(cp);
    return it == accented.end() ? 0 : it->second;
}

// Code page 936 code of a BMP character: 0 when it cannot be encoded or is a single byte.
class Cp936 {
public:
    Cp936() : cd_(iconv_open("CP936", "UTF-32BE")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) fail("iconv cannot convert to CP936");
    }
    ~Cp936() { iconv_close(cd_); }
    unsigned code(char32_t cp) {
        char in[4] = {static_cast<char>(cp >> 24), static_cast<char>((cp >> 16) & 0xFF),
                      static_cast<char>((cp >> 8) & 0xFF), static_cast<char>(cp & 0xFF)};
        char out[8];
        char* inp = in;
        char* outp = out;
        size_t inLeft = sizeof in, outLeft = sizeof out;
        size_t rc = iconv(cd_, &inp, &inLeft, &outp, &outLeft);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (rc == static_cast<size_t>(-1) || outp - out != 2) return 0;
        return (static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]);
    }

private:
    iconv_t cd_;
};

// Runs `bzip2 -dc file` and returns its output.
std::string decompress(const std::string& bzip2, const std::string& file) {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string a0 = bzip2, a1 = "-dc", a2 = file;
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    pid_t pid;
    int rc = posix_spawnp(&pid, bzip2.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) fail("cannot run " + bzip2 + ": " + std::strerror(rc));
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(bzip2 + " could not read " + file);
    return data;
}

void writeFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) fail("cannot write " + path);
}

std::string hex4(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) fail("usage: pinyin_gen <bzip2> <Unihan_Readings.txt.bz2> <out.h> <out.cpp>");
    const std::string readings = decompress(argv[1], argv[2]);

    std::set<char32_t> fixed, excluded;
    std::array<std::set<char32_t>, 26> lists;
    for (char32_t c : codePoints(kIList)) lists['I' - 'A'].insert(c), fixed.insert(c);
    for (char32_t c : codePoints(kUList)) lists['U' - 'A'].insert(c), fixed.insert(c);
    for (char32_t c : codePoints(kExcluded)) excluded.insert(c);

    Cp936 cp936;
    std::istringstream in(readings);
    std::string line;
    int seen = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // U+XXXX <tab> field <tab> value
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos || line.compare(t1 + 1, t2 - t1 - 1, "kMandarin") != 0) continue;
        if (line.compare(0, 2, "U+") != 0) fail("bad line: " + line);
        const unsigned long cp = std::stoul(line.substr(2, t1 - 2), nullptr, 16);
        ++seen;
        if (cp > 0xFFFF || fixed.count(cp) || excluded.count(cp)) continue;
        const unsigned code = cp936.code(static_cast<char32_t>(cp));
        if (code == 0 || inLetterRange(code)) continue;
        size_t pos = t2 + 1;
        if (pos >= line.size()) fail("empty reading: " + line);
        const char letter = initialOf(decodeUtf8(line, pos));
        if (letter == 0) fail("unknown initial in: " + line);
        if (letter == 'I' || letter == 'U' || letter == 'V') fail("unexpected initial in: " + line);
        lists[letter - 'A'].insert(static_cast<char32_t>(cp));
    }
    if (seen < 10000) fail("too few kMandarin readings in " + std::string(argv[2]));

    std::string h =
        "// Generated by pinyin_gen from the Unihan readings. Do not edit.\n"
        "#pragma once\n\n"
        "namespace db::pinyin_lists {\n\n"
        "// For each letter A..Z, the characters outside the letter ranges whose initial it is,\n"
        "// in code point order.\n"
        "extern const char16_t* const kLists[26];\n"
        "extern const int kSizes[26];\n\n"
        "}  // namespace db::pinyin_lists\n";

    std::string cpp =
        "// Generated by pinyin_gen from the Unihan readings. Do not edit.\n"
        "#include \"pinyin_lists.h\"\n\n"
        "namespace db::pinyin_lists {\n\n";
    std::string sizes;
    for (int i = 0; i < 26; ++i) {
        cpp += "static const char16_t kList";
        cpp += static_cast<char>('A' + i);
        cpp += "[] =";
        int n = 0;
        for (char32_t c : lists[i]) {
            if (n % 16 == 0) cpp += "\n    u\"";
            cpp += "\\u" + hex4(c);
            if (++n % 16 == 0) cpp += "\"";
        }
        if (n == 0 || n % 16 != 0) cpp += n == 0 ? " u\"\"" : "\"";
        cpp += ";\n";
        sizes += (i ? ", " : "") + std::to_string(n);
    }
    cpp += "\nconst char16_t* const kLists[26] = {";
    for (int i = 0; i < 26; ++i) {
        cpp += i ? ", kList" : "kList";
        cpp += static_cast<char>('A' + i);
    }
    cpp += "};\n";
    cpp += "const int kSizes[26] = {" + sizes + "};\n\n}  // namespace db::pinyin_lists\n";

    writeFile(argv[3], h);
    writeFile(argv[4], cpp);
    return 0;
}
