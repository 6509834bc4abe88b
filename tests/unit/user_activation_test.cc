/*
 * Checks which input events count as the user acting on the page. ActivatesPage judges an event by
 * its type and key, while IsUserActivation also asks where the event came from. The events are
 * built by hand, so Qt does not mark them as spontaneous.
 */
#include "cef/backend_qt/base/user_activation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>

#include <gtest/gtest.h>

namespace {

QKeyEvent Key(int key, bool auto_repeat = false) {
  return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(),
                   auto_repeat);
}

// Key_A appears twice, fresh and repeated, so the repeat flag alone must turn the answer from true
// to false.
TEST(UserActivationTest, KeysActivateButEscapeModifiersAndRepeats) {
  struct Case {
    int key;
    bool auto_repeat;
    bool activates;
  } const cases[] = {
      {Qt::Key_A, false, true},         {Qt::Key_Return, false, true},
      {Qt::Key_F5, false, true},        {Qt::Key_Space, false, true},
      {Qt::Key_A, true, false},         {Qt::Key_Escape, false, false},
      {Qt::Key_Shift, false, false},    {Qt::Key_Control, false, false},
      {Qt::Key_Alt, false, false},      {Qt::Key_AltGr, false, false},
      {Qt::Key_Meta, false, false},     {Qt::Key_Super_L, false, false},
      {Qt::Key_CapsLock, false, false},
  };
  for (const Case& c : cases) {
    const QKeyEvent event = Key(c.key, c.auto_repeat);
    EXPECT_EQ(backend_qt::ActivatesPage(event), c.activates)
        << "key " << c.key << (c.auto_repeat ? " repeated" : "");
  }
}

TEST(UserActivationTest, ButtonsActivateOnPressOnly) {
  const QPointF at(5, 5);
  const QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  const QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
  const QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
  EXPECT_TRUE(backend_qt::ActivatesPage(press));
  EXPECT_FALSE(backend_qt::ActivatesPage(release));
  EXPECT_FALSE(backend_qt::ActivatesPage(move));
  // The same key activates when pressed, so here the event type decides.
  EXPECT_FALSE(backend_qt::ActivatesPage(
      QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier)));
}

// ActivatesPage accepts this same key press above, so the refusal must come from the event's
// origin.
TEST(UserActivationTest, EventsTheProgramMadeAreNeverTheUsers) {
  // An event made in the process, as a re-sent key is, is not spontaneous.
  EXPECT_FALSE(backend_qt::IsUserActivation(Key(Qt::Key_A)));
}

}  // namespace
