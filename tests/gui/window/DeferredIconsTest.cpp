// The style's deferred icons: the same pictures as the style's own, made only when drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QToolButton>

#include "platform/DeferredIcons.h"
#include "tests/support/ScopedState.h"

namespace {

// Takes pictures of two standard icons under the plain style, installs the deferring style, and
// compares the same icons pixel by pixel. The order matters: the reference pictures, palette and
// style name are read first, because afterwards QApplication::style() returns the proxy instead.
constexpr int kDeferredIconSide = 16;

QImage IconPicture(const QIcon& icon) { return icon.pixmap(kDeferredIconSide).toImage(); }

TEST(DeferredIconsTest, IconsLookAsTheStyleDrawsThemAndTheStyleStaysTheChosenOne) {
    const testsupport::ScopedStyle plainStyle;  // the other tests keep the plain style
    const QString chosen = QApplication::style()->name();
    const QImage overflow =
        IconPicture(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    const QImage warning = IconPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    const QPalette colours = QApplication::palette();
    ASSERT_FALSE(overflow.isNull());

    platform::DeferRarelyShownIcons();
    EXPECT_EQ(QApplication::palette(), colours);
    // The proxy has a name of its own, so the user's style is looked for one level down, in
    // baseStyle().
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), chosen);

    // Built after the switch, so the menu bar asks the new style for its extension button's icon.
    QMenuBar bar;
    const auto* arrow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->icon().isNull());
    EXPECT_EQ(IconPicture(arrow->icon()), overflow);
    EXPECT_EQ(IconPicture(QIcon(arrow->icon())), overflow);  // a copy draws the same
    EXPECT_EQ(IconPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)), warning);
}

}  // namespace
