/*
 * Checks the reference counts CefRefPtr leaves after copies, moves, assignments, upcasts and
 * nulls, and that IMPLEMENT_REFCOUNTING destroys an object on its last release. FakeRefCounted
 * keeps one count in each object and a static count of live objects for each class. Tests read the
 * first while pointers come and go, then expect the second to be back at zero. Tests using Probe
 * share its live count, so an object leaked by one also upsets those that run later in the same
 * process.
 */
#include <gtest/gtest.h>

#include <utility>

#include "include/cef_base.h"

namespace ravelune_test {
namespace {

// Reference counting that a test can read, plus a count of live objects
// per class, so that a leaked or over-released reference shows up.
template <class Derived>
class FakeRefCounted : public virtual CefBase {
 public:
  void AddRef() const override { ++refs_; }
  bool Release() const override {
    // refs_ is gone once delete has run, so this branch returns without touching a member again.
    if (--refs_ == 0) {
      delete this;
      return true;
    }
    return false;
  }
  bool HasOneRef() const override { return refs_ == 1; }

  int ref_count() const { return refs_; }
  static int live() { return live_; }

 protected:
  FakeRefCounted() { ++live_; }
  ~FakeRefCounted() override { --live_; }

 private:
  // Mutable because AddRef and Release are const. It starts at 0, so a new object has no owner
  // until a CefRefPtr takes it.
  mutable int refs_ = 0;
  static inline int live_ = 0;
};

// The program relies on these: handing |this| out as a CefRefPtr adds a
// reference, dropping one gives it back, and moving transfers ownership
// without touching the count.
class Probe : public virtual CefBase, public FakeRefCounted<Probe> {};
class Interface : public virtual CefBase {};
// Virtual inheritance leaves a single CefBase in the object, so the overrides from FakeRefCounted
// also answer calls made through Interface.
class Both : public Interface, public FakeRefCounted<Both> {};

TEST(CefRefPtrTest, CopiesAddAndDestructorsDropReferences) {
  {
    CefRefPtr<Probe> first(new Probe());
    EXPECT_EQ(first->ref_count(), 1);
    {
      CefRefPtr<Probe> copy(first);
      EXPECT_EQ(first->ref_count(), 2);
      CefRefPtr<Probe> assigned;
      assigned = first;
      EXPECT_EQ(first->ref_count(), 3);
    }
    EXPECT_EQ(first->ref_count(), 1);
    EXPECT_TRUE(first->HasOneRef());
  }
  EXPECT_EQ(Probe::live(), 0);
}

TEST(CefRefPtrTest, MovesTransferWithoutCounting) {
  CefRefPtr<Probe> first(new Probe());
  // Holds no reference: raw may be read only while one of the pointers below still owns the
  // object.
  Probe* raw = first.get();
  CefRefPtr<Probe> second(std::move(first));
  EXPECT_EQ(first.get(), nullptr);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(second.get(), raw);
  EXPECT_EQ(raw->ref_count(), 1);

  CefRefPtr<Probe> third;
  third = std::move(second);
  EXPECT_EQ(raw->ref_count(), 1);
  third = nullptr;
  EXPECT_EQ(Probe::live(), 0);
}

TEST(CefRefPtrTest, AssignmentReleasesTheOldObject) {
  CefRefPtr<Probe> holder(new Probe());
  CefRefPtr<Probe> other(new Probe());
  holder = other;
  // The first object lost its only reference in the assignment, so one of the two is left.
  EXPECT_EQ(Probe::live(), 1);
  EXPECT_EQ(other->ref_count(), 2);
  CefRefPtr<Probe>& same = holder;
  holder = same;  // Self-assignment keeps the object.
  EXPECT_EQ(other->ref_count(), 2);
  holder = nullptr;
  other = nullptr;
  EXPECT_EQ(Probe::live(), 0);
}

TEST(CefRefPtrTest, UpcastsShareTheOneCount) {
  CefRefPtr<Both> both(new Both());
  CefRefPtr<Interface> as_interface(both);
  CefRefPtr<CefBase> as_base(as_interface);
  EXPECT_EQ(both->ref_count(), 3);
  EXPECT_FALSE(as_base->HasOneRef());
  both = nullptr;
  as_interface = nullptr;
  EXPECT_TRUE(as_base->HasOneRef());
  as_base = nullptr;
  EXPECT_EQ(Both::live(), 0);
}

TEST(CefRefPtrTest, ImplementRefcountingDestroysOnLastRelease) {
  static int destroyed = 0;
  class Counted : public virtual CefBase {
   public:
    Counted() = default;

   private:
    ~Counted() override { ++destroyed; }
    IMPLEMENT_REFCOUNTING(Counted);
  };
  // The static outlives the test body, so a repeated run in one process must start from 0 again.
  destroyed = 0;
  Counted* raw = new Counted();
  raw->AddRef();
  EXPECT_TRUE(raw->HasOneRef());
  raw->AddRef();
  EXPECT_FALSE(raw->HasOneRef());
  // The result tells whether the object was destroyed: going from 2 to 1 gives false, from 1 to 0
  // gives true.
  EXPECT_FALSE(raw->Release());
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(raw->Release());
  EXPECT_EQ(destroyed, 1);
}

TEST(CefRefPtrTest, NullPointersAreFalse) {
  CefRefPtr<Probe> empty;
  EXPECT_FALSE(empty);
  CefRefPtr<Probe> from_null(nullptr);
  EXPECT_FALSE(from_null);
  CefRefPtr<Probe> from_raw(static_cast<Probe*>(nullptr));
  EXPECT_FALSE(from_raw);
}

}  // namespace
}  // namespace ravelune_test
