#include "platform/linux/xcb_keyboard_grab.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace keyloom {

namespace {

xcb_connection_t* QtConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

KeyGrabResult XcbKeyboardGrab::Take(std::uintptr_t window) {
    if (m_held) return {true, ""};
    xcb_connection_t* c = QtConnection();
    if (!c)
        return {false, QT_TRANSLATE_NOOP("keyloom::KeySource",
                                         "X 서버가 없는 화면에서는 키보드를 잠글 수 없습니다.")};
    const auto cookie = xcb_grab_keyboard(c, 0, static_cast<xcb_window_t>(window), XCB_CURRENT_TIME,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = nullptr;
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(c, cookie, &error);
    const int status = reply ? reply->status : -1;
    std::free(reply);
    std::free(error);
    switch (status) {
        case XCB_GRAB_STATUS_SUCCESS:
            m_held = true;
            return {true, ""};
        case XCB_GRAB_STATUS_ALREADY_GRABBED:
            return {false, QT_TRANSLATE_NOOP("keyloom::KeySource",
                                             "다른 프로그램이 키보드를 잡고 있습니다.")};
        case XCB_GRAB_STATUS_NOT_VIEWABLE:
            return {false,
                    QT_TRANSLATE_NOOP("keyloom::KeySource", "창이 아직 화면에 보이지 않습니다.")};
        case XCB_GRAB_STATUS_FROZEN:
            return {false, QT_TRANSLATE_NOOP("keyloom::KeySource",
                                             "다른 프로그램이 키보드를 멈춰 두었습니다.")};
        default:
            return {false, QT_TRANSLATE_NOOP("keyloom::KeySource",
                                             "X 서버가 키보드 잠금을 거부했습니다.")};
    }
}

void XcbKeyboardGrab::Release() {
    if (!m_held) return;
    m_held = false;
    if (xcb_connection_t* c = QtConnection()) {
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        xcb_flush(c);
    }
}

}  // namespace keyloom
