/*
 * Checks ObjectPool through a factory that numbers what it makes, so a test can tell objects apart
 * by serial and count how many were created. Each test builds its own PoolFactory and hands fn()
 * to the pool, which calls back into Make() when it needs an object. Where warnings matter, a
 * ScopedLogCapture is opened first and its entries are counted or searched. The factory has to
 * outlive the pool's use of the items, because it owns them and the pool deals in bare pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/ObjectPool.h"

namespace {

// Objects are handles; these ones point into storage the test owns.
struct Item {
  int serial;
};

class PoolFactory {
 public:
  // The serial is the count before the push, so the first item gets 0. Each item has its own heap
  // block, so earlier pointers stay valid when the vector grows.
  Item* Make() {
    items_.push_back(std::make_unique<Item>(Item{static_cast<int>(items_.size())}));
    return items_.back().get();
  }
  std::function<Item*()> fn() {
    return [this] { return Make(); };
  }
  size_t made() const { return items_.size(); }

 private:
  std::vector<std::unique_ptr<Item>> items_;
};

TEST(ObjectPool, FixedPoolNeedsAPositiveSize) {
  PoolFactory factory;
  for (int size : {0, -2}) {
    try {
      ObjectPool<Item*> pool(factory.fn(), "fx", size, false);
      ADD_FAILURE() << "size " << size << " was accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Size must be larger than zero if pool is not dynamic.");
    }
  }
  // A dynamic pool may start at 0 but not below it, and it reports that with a different exception
  // type.
  EXPECT_THROW(ObjectPool<Item*>(factory.fn(), "fx", -1, true), std::invalid_argument);
  // The size is checked before the factory is called, so a refused pool leaves no objects behind.
  EXPECT_EQ(factory.made(), 0u);
}

TEST(ObjectPool, HandsOutLastMadeFirstAndReturnsNoneWhenFixedRunsOut) {
  PoolFactory factory;
  ObjectPool<Item*> pool(factory.fn(), "fx", 3, false);
  EXPECT_EQ(pool.AvailableCount(), 3);
  EXPECT_EQ(pool.InUseCount(), 0);
  std::vector<int> serials;
  for (int i = 0; i < 3; ++i) serials.push_back(pool.GetObject()->serial);
  // Serials 0, 1 and 2 were made in the constructor, and the free objects come back as from a
  // stack.
  EXPECT_EQ(serials, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(pool.GetObject(), nullptr);
  EXPECT_EQ(pool.InUseCount(), 3) << "none is not recorded";
  EXPECT_EQ(pool.GetItemAt(0)->serial, 2) << "in hand-out order";
  EXPECT_EQ(factory.made(), 3u);
}

TEST(ObjectPool, DynamicPoolWarnsEachTimeItGrows) {
  PoolFactory factory;
  engine::ScopedLogCapture log;
  ObjectPool<Item*> pool(factory.fn(), "sparks", 0, true);
  EXPECT_EQ(pool.AvailableCount(), 0);
  Item* a = pool.GetObject();
  Item* b = pool.GetObject();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log->Contains("PoolObjet isn't big enough for sparks"));
  pool.ReleaseObject(a);
  EXPECT_EQ(pool.GetObject(), a);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u) << "a free object was there";
}

TEST(ObjectPool, ReleaseAddsStrangersAndIgnoresDoubleRelease) {
  PoolFactory factory;
  ObjectPool<Item*> pool(factory.fn(), "fx", 1, false);
  Item* taken = pool.GetObject();
  Item stranger{42};
  pool.ReleaseObject(&stranger);
  EXPECT_EQ(pool.AvailableCount(), 1);
  EXPECT_EQ(pool.InUseCount(), 1);

  pool.ReleaseObject(taken);
  engine::ScopedLogCapture log;
  pool.ReleaseObject(taken);
  EXPECT_EQ(pool.AvailableCount(), 2) << "a second release must not queue it twice";
  EXPECT_TRUE(log->Contains("Failed to release object to pool 'fx': it is already free"));
  // Had the double release queued the object twice, these two calls would return the same pointer.
  Item* first = pool.GetObject();
  Item* second = pool.GetObject();
  EXPECT_NE(first, second);
}

TEST(ObjectPool, GetItemAtOutOfRangeIsNone) {
  PoolFactory factory;
  ObjectPool<Item*> pool(factory.fn(), "fx", 2, false);
  pool.GetObject();
  engine::ScopedLogCapture log;
  // Indexes run over the objects handed out, not the pool's size: with one of two taken, 1 is
  // already out of range.
  EXPECT_EQ(pool.GetItemAt(1), nullptr);
  EXPECT_EQ(pool.GetItemAt(-1), nullptr);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
  EXPECT_NE(pool.GetItemAt(0), nullptr);
}

}  // namespace
