// Sorted linking into the element lists: a reader that links in order after the node it linked last walks nothing.
#include <gtest/gtest.h>

#include <vector>

#include "song/list_ops.h"

namespace {

struct Node {
    int tick = 0;
    Node* next = nullptr;
};

TEST(ListOps, LinkingInOrderAfterTheLastNodeLooksAtNoOther)
{
    constexpr int kCount = 2000;
    std::vector<Node> nodes(kCount + 1);
    Node* head = nullptr;
    Node* last = nullptr;
    long looks = 0;
    auto tick = [&looks](const Node* node) {
        ++looks;
        return node->tick;
    };
    for (int i = 0; i < kCount; ++i) {
        nodes[i].tick = i / 2;  // pairs of equal ticks keep the order they came in
        LinkAfterEqual(head, &nodes[i], tick, last);
        last = &nodes[i];
    }
    EXPECT_LE(looks, 4L * kCount);
    // A node before the one given is placed from the head, after the nodes of its tick.
    nodes[kCount].tick = 1;
    LinkAfterEqual(head, &nodes[kCount], tick, last);
    std::vector<const Node*> order;
    for (const Node* node = head; node; node = node->next)
        order.push_back(node);
    ASSERT_EQ(order.size(), size_t(kCount + 1));
    EXPECT_EQ(order[0], &nodes[0]);
    EXPECT_EQ(order[3], &nodes[3]);
    EXPECT_EQ(order[4], &nodes[kCount]);
    EXPECT_EQ(order.back(), &nodes[kCount - 1]);
}

}  // namespace
