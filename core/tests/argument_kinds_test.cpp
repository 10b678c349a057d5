// The kinds of the library's arguments: a client that checks values before it promises a
// compiling sketch must know the kind of every field the sketch writes as code, and only those.
#include <gtest/gtest.h>

#include "motoquill/sketch.hpp"

namespace motoquill {
namespace {

TEST(ArgumentKinds, EveryWrittenFieldAndNoOtherHasAKind) {
    std::vector<std::string_view> written, withKind;
    for (const Field f : writtenFields()) written.push_back(spec(f).name);
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (argumentKind(static_cast<Field>(i))) withKind.push_back(kFields[i].name);
    EXPECT_EQ(withKind, written);
}

TEST(ArgumentKinds, OnlyTextFieldsAreWritten) {
    for (const Field f : writtenFields()) EXPECT_EQ(spec(f).kind, FieldKind::Text) << spec(f).name;
}

}  // namespace
}  // namespace motoquill
