// A client of the program's host interface on the test's private session bus, with a
// connection of its own, so that the calls go through the bus daemon while the test's thread
// keeps serving the registered object.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <atomic>
#include <thread>

#include "app/bus.h"

class BusClient {
 public:
  ~BusClient() { QDBusConnection::disconnectFromBus("bus-test-client"); }

  QDBusMessage call(const QString& member, const QVariantList& args = {},
                    const QString& interface = app::BusInterface) {
    QDBusMessage reply;
    std::atomic<bool> done = false;
    std::thread client([&] {
      QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "bus-test-client");
      QDBusMessage message =
          QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, interface, member);
      message.setArguments(args);
      reply = bus.call(message, QDBus::Block, 60000);
      done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.join();
    return reply;
  }

  QVariant value(const QString& member, const QVariantList& args = {}) {
    const QDBusMessage reply = call(member, args);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << member.toStdString() << ": " << reply.errorMessage().toStdString();
    return reply.arguments().value(0);
  }
};

// Returns once the calls sent on `bus` so far have reached the program: it answers introspection as
// its bus connection reads it, whatever its one thread is doing, and a connection's messages arrive
// in the order it sent them.
inline void awaitReached(const QDBusConnection& bus) {
  bus.call(QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath,
                                          "org.freedesktop.DBus.Introspectable", "Introspect"),
           QDBus::Block, 60000);
}
