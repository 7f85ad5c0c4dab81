// Reading and writing color values against the standard library's <charconv>
// on the same numbers. Each benchmark handles the whole set of numbers once per
// iteration; benchmarks named "<task>/<ours>" and "<task>/<standard>" pair up.
#include "colorvalue.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using colorvalue::TColor;

constexpr std::size_t SetSize = 1024;

std::u16string Widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// Values of every length, as a color value field sees them: mostly RGB values
// and system colors, some full-width.
std::vector<TColor> Values()
{
    std::mt19937 rng(1);
    std::vector<TColor> values(SetSize);
    for (TColor& v : values)
        v = static_cast<TColor>(rng()) >> (rng() % 32);
    return values;
}

// The same numbers as UTF-16 for StrToInt and as plain chars for from_chars,
// each set packed into one buffer, so that neither side pays for where a
// string happens to keep its characters.
struct Texts {
    std::u16string oursBuffer;
    std::string plainBuffer;
    std::vector<std::u16string_view> ours;
    std::vector<std::string_view> plain;

    void Add(std::u16string_view forOurs, std::string_view forPlain)
    {
        oursOffsets.emplace_back(oursBuffer.size(), forOurs.size());
        plainOffsets.emplace_back(plainBuffer.size(), forPlain.size());
        oursBuffer += forOurs;
        plainBuffer += forPlain;
    }
    void Seal()
    {
        for (auto [at, size] : oursOffsets)
            ours.emplace_back(oursBuffer.data() + at, size);
        for (auto [at, size] : plainOffsets)
            plain.emplace_back(plainBuffer.data() + at, size);
    }

private:
    std::vector<std::pair<std::size_t, std::size_t>> oursOffsets, plainOffsets;
};

Texts DecimalTexts()
{
    Texts t;
    for (TColor v : Values()) {
        const std::string plain = std::to_string(v);
        t.Add(Widen(plain), plain);
    }
    t.Seal();
    return t;
}

// "$" and upper-case digits for StrToInt; only the digits for from_chars.
Texts HexTexts()
{
    Texts t;
    for (TColor v : Values()) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + 8, static_cast<std::uint32_t>(v), 16).ptr;
        const std::string plain(digits, end);
        std::u16string ours = u"$";
        ours += Widen(plain);
        t.Add(ours, plain);
    }
    t.Seal();
    return t;
}

void ParseDecimalStrToInt(benchmark::State& state)
{
    const Texts texts = DecimalTexts();
    for (auto _ : state)
        for (std::u16string_view s : texts.ours)
            benchmark::DoNotOptimize(colorvalue::StrToInt(s));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

void ParseDecimalFromChars(benchmark::State& state)
{
    const Texts texts = DecimalTexts();
    for (auto _ : state)
        for (std::string_view s : texts.plain) {
            std::int32_t v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

void ParseHexStrToInt(benchmark::State& state)
{
    const Texts texts = HexTexts();
    for (auto _ : state)
        for (std::u16string_view s : texts.ours)
            benchmark::DoNotOptimize(colorvalue::StrToInt(s));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

void ParseHexFromChars(benchmark::State& state)
{
    const Texts texts = HexTexts();
    for (auto _ : state)
        for (std::string_view s : texts.plain) {
            std::uint32_t v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v, 16);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

void WriteStringIntToStr(benchmark::State& state)
{
    const std::vector<TColor> values = Values();
    for (auto _ : state)
        for (TColor v : values)
            benchmark::DoNotOptimize(colorvalue::IntToStr(v));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

// The standard way to the same kind of string: to_chars, then a u16string of it.
void WriteStringToChars(benchmark::State& state)
{
    const std::vector<TColor> values = Values();
    for (auto _ : state)
        for (TColor v : values) {
            char buffer[colorvalue::MaxIntChars];
            char* const end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
            benchmark::DoNotOptimize(std::u16string(buffer, end));
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

// For scale only: std::string keeps every int32 text in its small buffer,
// where a u16string of more than seven units has to allocate.
void WriteStringToString(benchmark::State& state)
{
    const std::vector<TColor> values = Values();
    for (auto _ : state)
        for (TColor v : values)
            benchmark::DoNotOptimize(std::to_string(v));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

void WriteCharsIntToChars(benchmark::State& state)
{
    const std::vector<TColor> values = Values();
    char16_t buffer[colorvalue::MaxIntChars];
    for (auto _ : state)
        for (TColor v : values) {
            benchmark::DoNotOptimize(colorvalue::IntToChars(buffer, v));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

void WriteCharsToChars(benchmark::State& state)
{
    const std::vector<TColor> values = Values();
    char buffer[colorvalue::MaxIntChars];
    for (auto _ : state)
        for (TColor v : values) {
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * SetSize));
}

} // namespace

BENCHMARK(ParseDecimalStrToInt)->Name("parse_decimal/StrToInt");
BENCHMARK(ParseDecimalFromChars)->Name("parse_decimal/from_chars");
BENCHMARK(ParseHexStrToInt)->Name("parse_hex/StrToInt");
BENCHMARK(ParseHexFromChars)->Name("parse_hex/from_chars");
BENCHMARK(WriteStringIntToStr)->Name("write_string/IntToStr");
BENCHMARK(WriteStringToChars)->Name("write_string/to_chars+u16string");
BENCHMARK(WriteStringToString)->Name("write_string_char/to_string");
BENCHMARK(WriteCharsIntToChars)->Name("write_chars/IntToChars");
BENCHMARK(WriteCharsToChars)->Name("write_chars/to_chars");

BENCHMARK_MAIN();
