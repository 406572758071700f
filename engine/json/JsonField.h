#pragma once
#include <concepts>
#include <tuple>

namespace engine {

// One persisted field of a record: its key in the document and the member it maps to.
// A record lists its fields once, in document order:
//
//   static constexpr auto Fields() {
//       return std::tuple{engine::JsonField{"Coins", &GameData::Coins}, ...};
//   }
template <class Record, class Member>
struct JsonField {
    const char* Name;
    Member Record::*Pointer;
};

template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

template <class T>
concept JsonRecordType = requires {
    T::Fields();
};

}  // namespace engine
