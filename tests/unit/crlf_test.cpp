// The streams' text rules a block at a time: the chunked scans, the SSSE3
// spread and the AVX2 wide chunks give, over one table of texts, the bytes
// the rules give one byte at a time.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "runtime/crlf.h"

namespace {

constexpr char kCtrlZ = rt::kCtrlZ;

// The rules, one byte at a time.
std::size_t plainbytes(const std::string& text, bool lf) {
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\0' && text[i] != '\r' && text[i] != kCtrlZ &&
           !(lf && text[i] == '\n'))
        ++i;
    return i;
}

struct Written {
    std::string text;
    bool ended = false;
    bool operator==(const Written&) const = default;
};

Written bytewise(const std::string& raw) {
    Written w;
    for (char c : raw) {
        if (c == kCtrlZ) {
            w.ended = true;
            break;
        }
        if (c == '\n')
            w.text += "\r\n";
        else if (c != '\0' && c != '\r')
            w.text += c;
    }
    return w;
}

using Translator = std::size_t (*)(const char*, std::size_t, char*, bool&);

Written translated(Translator way, const std::string& raw) {
    std::vector<char> out(2 * raw.size() + rt::kChunk);
    Written w;
    w.text.assign(out.data(), way(raw.data(), raw.size(), out.data(), w.ended));
    return w;
}

// Text of every length up to past three chunks, on plain and high bytes,
// with each special byte and pair at every place; then every set of LFs in
// a chunk (each lane of the spread), with and without their CRs, and a mix
// of everything from a fixed generator.
std::vector<std::string> table() {
    std::vector<std::string> texts;
    const std::string specials[] = {
        "\n",   "\r",      std::string(1, '\0'), std::string(1, kCtrlZ), "\r\n", "\r\r\n",
        "\n\r", "\r\n\r\n"};
    for (char fill : {'a', '\x80', '\xe9', '\xff'}) {
        for (std::size_t n = 0; n <= 3 * rt::kChunk + 2; ++n) {
            texts.push_back(std::string(n, fill));
            for (const std::string& special : specials) {
                for (std::size_t at = 0; at + special.size() <= n; ++at)
                    texts.push_back(std::string(n, fill).replace(at, special.size(), special));
            }
        }
    }
    for (unsigned lfs = 0; lfs < 1u << rt::kChunk; ++lfs) {
        std::string plain, withcr;
        for (unsigned j = 0; j < rt::kChunk; ++j) {
            bool lf = lfs >> j & 1;
            plain += lf ? '\n' : static_cast<char>(0x80 + j * 8);
            withcr += lf && j % 3 == 0 ? "\r\n" : std::string(1, plain.back());
        }
        texts.push_back(plain);
        texts.push_back(withcr + plain);
    }
    // Long lines a wide chunk at a time: texts of several wide chunks, with
    // one special byte or pair at every place, and two LFs at every pair of
    // places, with or without a CR before the first.
    for (std::size_t n : {64, 65, 95, 96, 97, 127, 128, 130}) {
        for (const std::string& special : specials) {
            for (std::size_t at = 0; at + special.size() <= n; ++at)
                texts.push_back(std::string(n, '\xe9').replace(at, special.size(), special));
        }
    }
    for (std::size_t first = 0; first < 96; ++first) {
        for (std::size_t second = first; second < 96; ++second) {
            std::string text(100, 'a');
            text[first] = text[second] = '\n';
            texts.push_back(text);
            if (first > 0) {
                text[first - 1] = '\r';
                texts.push_back(text);
            }
        }
    }
    const char alphabet[] = {'a', 'z', '\x80', '\x9a', '\xff', '\n', '\n', '\r', '\0', kCtrlZ};
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        return seed >> 16;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text(i % 80, ' ');
        for (char& c : text)
            c = alphabet[next() % sizeof alphabet];
        texts.push_back(text);
    }
    // And longer texts where the specials are as rare as in prose.
    for (int i = 0; i < 5000; ++i) {
        std::string text(64 + i % 200, 'x');
        for (char& c : text) {
            unsigned r = next() % 64;
            c = r < sizeof alphabet ? alphabet[r] : static_cast<char>('a' + r % 26);
        }
        texts.push_back(text);
    }
    return texts;
}

const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = table();
    return all;
}

TEST(TextRules, APlainRunStopsWhereTheBytewiseRulesStop) {
    for (const std::string& text : texts()) {
        for (bool lf : {false, true})
            ASSERT_EQ(rt::plainrun(text.data(), text.size(), lf), plainbytes(text, lf))
                << testing::PrintToString(text) << " lf " << lf;
    }
}

TEST(TextRules, TranslatingByChunksWritesTheBytewiseText) {
    for (const std::string& text : texts())
        ASSERT_EQ(translated(rt::translate, text), bytewise(text)) << testing::PrintToString(text);
}

TEST(TextRules, TheSpreadWritesWhatTheChunksWrite) {
    if (!rt::spreads())
        GTEST_SKIP() << "no SSSE3";
    for (const std::string& text : texts()) {
        ASSERT_EQ(translated(rt::translatespread, text), translated(rt::translate, text))
            << testing::PrintToString(text);
        ASSERT_EQ(translated(rt::translatetext, text), bytewise(text));
    }
}

TEST(TextRules, TheWideChunksWriteWhatTheChunksWrite) {
    if (!rt::widens())
        GTEST_SKIP() << "no AVX2";
    for (const std::string& text : texts())
        ASSERT_EQ(translated(rt::translatewide, text), translated(rt::translate, text))
            << testing::PrintToString(text);
}

} // namespace
