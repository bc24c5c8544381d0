// The named members of a plain record, listed once so that a reader (or a writer) walks them instead of
// spelling every member out by hand: FieldTable(Field("Index", &Player::Index), Field("Label", &Player::Label)).
#pragma once

#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>

namespace engine {

// Whether a record's file must give the field; an optional one keeps its default when it is absent.
enum class FieldPresence : std::uint8_t { Required, Optional };

template <class R, class M> struct FieldOf {
    using Record = R;
    using Member = M;

    const char* name;
    M R::*member;
    FieldPresence presence = FieldPresence::Required;
    // The least value an integer field may take.
    std::int64_t least = std::numeric_limits<std::int64_t>::min();

    constexpr M& Of(R& record) const { return record.*member; }
    constexpr const M& Of(const R& record) const { return record.*member; }

    constexpr FieldOf Optional() const
    {
        FieldOf copy = *this;
        copy.presence = FieldPresence::Optional;
        return copy;
    }
    constexpr FieldOf AtLeast(std::int64_t value) const
    {
        static_assert(std::is_integral_v<M> && !std::is_same_v<M, bool>, "only an integer field has a least value");
        FieldOf copy = *this;
        copy.least = value;
        return copy;
    }
};

template <class R, class M> constexpr FieldOf<R, M> Field(const char* name, M R::*member)
{
    return FieldOf<R, M>{name, member};
}

template <class R, class... M> class FieldTable {
public:
    constexpr explicit FieldTable(FieldOf<R, M>... fields) : _fields(fields...) {}

    static constexpr std::size_t Size() { return sizeof...(M); }

    // Calls visit(field) for every field in the order they were listed.
    template <class Visit> constexpr void ForEach(Visit&& visit) const
    {
        std::apply([&](const auto&... field) { (visit(field), ...); }, _fields);
    }

private:
    std::tuple<FieldOf<R, M>...> _fields;
};

} // namespace engine
