#include "DnsMessage.h"

namespace lumivex {

namespace {

constexpr std::uint16_t typeA = 1;
constexpr std::uint16_t typePtr = 12;
constexpr std::uint16_t typeTxt = 16;
constexpr std::uint16_t classIn = 1;

void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v >> 8));
    out.append(char(v & 0xff));
}

class Reader {
  public:
    explicit Reader(const QByteArray& data) : data_(data) {}
    bool has(qsizetype n) const { return pos_ + n <= data_.size(); }
    std::uint16_t u16() {
        const auto v = std::uint16_t((std::uint8_t(data_[pos_]) << 8) | std::uint8_t(data_[pos_ + 1]));
        pos_ += 2;
        return v;
    }
    void skip(qsizetype n) { pos_ += n; }
    qsizetype pos() const { return pos_; }
    // A possibly compressed name starting at the current position.
    std::optional<QByteArray> name() {
        auto result = nameAt(pos_, &pos_);
        return result;
    }
    std::optional<QByteArray> nameAt(qsizetype at, qsizetype* end) const {
        QByteArray out;
        qsizetype p = at;
        bool jumped = false;
        int jumps = 0;
        while (true) {
            if (p >= data_.size()) return std::nullopt;
            const auto len = std::uint8_t(data_[p]);
            if ((len & 0xc0) == 0xc0) {
                if (p + 1 >= data_.size() || ++jumps > 32) return std::nullopt;
                const qsizetype target = ((len & 0x3f) << 8) | std::uint8_t(data_[p + 1]);
                if (!jumped && end) *end = p + 2;
                jumped = true;
                p = target;
                continue;
            }
            if (len & 0xc0) return std::nullopt;
            if (len == 0) {
                if (!jumped && end) *end = p + 1;
                return out;
            }
            if (p + 1 + len > data_.size() || out.size() + len > 255) return std::nullopt;
            if (!out.isEmpty()) out.append('.');
            out.append(data_.constData() + p + 1, len);
            p += 1 + len;
        }
    }

  private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray DnsMessage::ptrQuery(std::uint16_t id, const QList<QByteArray>& names, bool recursionDesired) {
    QByteArray out;
    put16(out, id);
    put16(out, recursionDesired ? 0x0100 : 0);
    put16(out, std::uint16_t(names.size()));
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    for (const QByteArray& name : names) {
        for (const QByteArray& label : name.split('.')) {
            if (label.isEmpty() || label.size() > 63) continue;
            out.append(char(label.size()));
            out.append(label);
        }
        out.append('\0');
        put16(out, typePtr);
        put16(out, classIn);
    }
    return out;
}

std::optional<DnsMessage::Parsed> DnsMessage::parse(const QByteArray& message) {
    Reader r(message);
    if (!r.has(12)) return std::nullopt;
    Parsed parsed;
    parsed.id = r.u16();
    const std::uint16_t flags = r.u16();
    parsed.isResponse = (flags & 0x8000) != 0;
    parsed.rcode = flags & 0x000f;
    const int questions = r.u16();
    const int records = r.u16() + r.u16() + r.u16();
    for (int i = 0; i < questions; ++i) {
        if (!r.name() || !r.has(4)) return std::nullopt;
        r.skip(4);
    }
    for (int i = 0; i < records; ++i) {
        auto owner = r.name();
        if (!owner || !r.has(10)) return std::nullopt;
        const std::uint16_t type = r.u16();
        const std::uint16_t klass = r.u16() & 0x7fff; // mDNS uses the top bit to flush caches
        r.skip(4);
        const std::uint16_t length = r.u16();
        if (!r.has(length)) return std::nullopt;
        const qsizetype dataStart = r.pos();
        if (type == typePtr && klass == classIn) {
            auto target = r.nameAt(dataStart, nullptr);
            if (!target) return std::nullopt;
            parsed.pointers.push_back({*owner, *target});
        } else if (type == typeTxt && klass == classIn) {
            Text text{*owner, {}};
            for (qsizetype at = dataStart; at < dataStart + length;) {
                const auto size = std::uint8_t(message[at]);
                if (at + 1 + size > dataStart + length) return std::nullopt;
                text.strings.append(message.mid(at + 1, size));
                at += 1 + size;
            }
            parsed.texts.push_back(std::move(text));
        } else if (type == typeA && klass == classIn && length == 4) {
            std::uint32_t address = 0;
            for (int i = 0; i < 4; ++i)
                address = (address << 8) | std::uint8_t(message[dataStart + i]);
            parsed.addresses.push_back({*owner, address});
        }
        r.skip(dataStart + length - r.pos());
    }
    return parsed;
}

} // namespace lumivex
