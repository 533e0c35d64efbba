#include "platform/core/TypeTable.h"

#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

using namespace platform;

namespace {

struct A {};
struct B {};
struct C {};
struct D {};
struct E {};

const std::vector<const std::type_info*> types = {&typeid(A), &typeid(B), &typeid(C), &typeid(D), &typeid(E)};

// Learns each type's number where the table does not know it, and says whether it did.
bool Learn(TypeTable<int, 4, 4>& table, std::size_t which) {
    bool known = false;
    int& value = table.Find(types[which], known);
    if (known) {
        EXPECT_EQ(value, static_cast<int>(which)) << "a type read another type's answer";
    } else {
        EXPECT_EQ(value, 0) << "a new place starts empty";
        value = static_cast<int>(which);
    }
    return known;
}

// Four places, each type free to take any: whatever their addresses, four types keep their answers, and a
// fifth costs exactly one of them (which is then learned again), never a wrong answer.
TEST(TypeTable, TypesSharingANeighbourhoodKeepTheirAnswersUpToItsSize) {
    TypeTable<int, 4, 4> table;
    for (std::size_t t = 0; t < 4; ++t) EXPECT_FALSE(Learn(table, t));
    for (int round = 0; round < 3; ++round)
        for (std::size_t t = 0; t < 4; ++t)
            EXPECT_TRUE(Learn(table, t)) << "type " << t << ", round " << round;

    EXPECT_FALSE(Learn(table, 4));
    int lost = 0;
    for (std::size_t t = 0; t < 5; ++t) lost += Learn(table, t) ? 0 : 1;
    EXPECT_GE(lost, 1);
    for (int round = 0; round < 3; ++round)
        for (std::size_t t = 0; t < 5; ++t) Learn(table, t); // answers are checked inside
}

} // namespace
