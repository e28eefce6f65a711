/*
 * Encodes a SaveData as one flat run of bytes and decodes it again, through a Writer that appends
 * to a vector and a Reader that walks a span with a position and a lasting failure flag. The
 * variant's index, stored as one byte, tells the kinds apart, so the Writer's payloads and the
 * cases of Reader::Value must stay in step. Decoding yields tags only if the whole input parsed.
 */
#include "platform/save/SaveCodec.h"

#include <cstring>
#include <type_traits>

#include "platform/core/compat/BitCast.h"

namespace engine {

namespace {

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out(out) {}

    template <class T>
    void Int(T value) {
        using U = std::make_unsigned_t<T>;
        // Shifting an unsigned value sends the low byte first on any host: 0x01020304 goes out as
        // 04 03 02 01.
        const U bits = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Byte(uint8_t value) { out.push_back(value); }
    void Float(float value) { Int(BitCast<uint32_t>(value)); }
    void Double(double value) { Int(BitCast<uint64_t>(value)); }
    void Text(std::string_view text) {
        Int(static_cast<uint32_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }

    void Value(const SaveValue& value) {
        // The index is the type's position in SaveValue, so reordering that list changes the
        // meaning of bytes already stored.
        Byte(static_cast<uint8_t>(value.index()));
        std::visit([this](const auto& v) { Payload(v); }, value);
    }

private:
    void Payload(bool v) { Byte(v ? 1 : 0); }
    void Payload(int32_t v) { Int(v); }
    void Payload(int64_t v) { Int(v); }
    void Payload(uint64_t v) { Int(v); }
    void Payload(float v) { Float(v); }
    void Payload(double v) { Double(v); }
    void Payload(const std::string& v) { Text(v); }
    void Payload(const Vector3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Payload(const SaveBoolList& v) {
        Int(static_cast<uint32_t>(v.size()));
        for (const bool b : v) Byte(b ? 1 : 0);
    }

    std::vector<uint8_t>& out;
};

// Every read fails softly: once the input runs short, ok() stays false.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> in) : in(in) {}

    bool ok() const { return good; }
    bool AtEnd() const { return pos == in.size(); }

    template <class T>
    T Int() {
        using U = std::make_unsigned_t<T>;
        // The zero is only a filler; callers tell it from a real 0 by ok().
        if (!Need(sizeof(T))) return 0;
        U bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(in[pos + i]) << (8 * i);
        pos += sizeof(T);
        return static_cast<T>(bits);
    }
    bool Bool() {
        const uint8_t b = Int<uint8_t>();
        if (b > 1) good = false;
        return b == 1;
    }
    float Float() { return BitCast<float>(Int<uint32_t>()); }
    double Double() { return BitCast<double>(Int<uint64_t>()); }
    std::string Text() {
        const uint32_t size = Int<uint32_t>();
        if (!Need(size)) return {};
        std::string text(reinterpret_cast<const char*>(in.data() + pos), size);
        pos += size;
        return text;
    }

    std::optional<SaveValue> Value() {
        switch (Int<uint8_t>()) {
            case 0: return SaveValue(Bool());
            case 1: return SaveValue(Int<int32_t>());
            case 2: return SaveValue(Int<int64_t>());
            case 3: return SaveValue(Int<uint64_t>());
            case 4: return SaveValue(Float());
            case 5: return SaveValue(Double());
            case 6: return SaveValue(Text());
            case 7: {
                // Declarators run left to right, while constructor arguments have no fixed order,
                // so the reads stay outside the call.
                const float x = Float(), y = Float(), z = Float();
                return SaveValue(Vector3(x, y, z));
            }
            case 8: {
                const uint32_t count = Int<uint32_t>();
                // Each entry takes one byte, so this check also keeps a huge count from reaching
                // reserve.
                if (!Need(count)) return std::nullopt;
                SaveBoolList list;
                list.reserve(count);
                for (uint32_t i = 0; i < count; ++i) list.push_back(Bool());
                return SaveValue(std::move(list));
            }
            default: good = false; return std::nullopt;
        }
    }

private:
    bool Need(size_t count) {
        // pos never passes in.size(), so the subtraction cannot wrap, whereas pos + count could
        // with a 32-bit size_t.
        if (good && in.size() - pos >= count) return true;
        good = false;
        return false;
    }

    std::span<const uint8_t> in;
    size_t pos = 0;
    bool good = true;
};

// Catches a changed number of kinds, but not two kinds swapped.
static_assert(std::variant_size_v<SaveValue> == 9, "a new value kind needs its type code in Reader::Value");

}  // namespace

std::vector<uint8_t> SaveCodec::Encode(const SaveData& data) {
    std::vector<uint8_t> out;
    out.reserve(64 + data.Size() * 48);
    Writer w(out);
    w.Int(static_cast<uint32_t>(data.Size()));
    // The map iterates in key order, so the order in which tags were set does not show in the
    // bytes.
    for (const auto& [key, value] : data.Tags()) {
        w.Text(key);
        w.Value(value);
    }
    return out;
}

std::optional<SaveData> SaveCodec::Decode(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    const uint32_t count = r.Int<uint32_t>();
    SaveData data;
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        std::string key = r.Text();
        std::optional<SaveValue> value = r.Value();
        // Value can return a filler after a failed read, so ok() is tested too. A repeated key is
        // refused because Set would overwrite the earlier value.
        if (!r.ok() || !value || data.Has(key)) return std::nullopt;
        data.Set(key, std::move(*value));
    }
    // Input too short for the count skips the loop and fails here; four zero bytes pass as an
    // empty set.
    if (!r.ok() || !r.AtEnd()) return std::nullopt;
    return data;
}

}  // namespace engine
