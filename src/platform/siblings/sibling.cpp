/*
 * Makes calls to other programs on the session bus look like local ones. A Sibling is created only
 * once its name was found on the bus, and each remote member goes through call(), which converts
 * the arguments, waits for the reply while other events are served, and turns a failure into an
 * Error. Because the wait runs an event loop, other code of this program can run before call()
 * returns, so callers must not count on shared state staying unchanged across it.
 */
#include "siblings/sibling.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "siblings/busvalue.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace siblings {

namespace {

std::string& keySetting() {
  static std::string key = defaultAddInKey();
  return key;
}

// A sibling may call back into this program while it answers, so the wait keeps serving
// incoming calls, as a single-threaded component does.
constexpr int CallTimeoutMs = 30000;

}  // namespace

std::string interfaceFor(const std::string& busName) {
  // A name without a dot is used whole, since substr then runs to the end.
  return busName.substr(0, busName.find('.')) + "._clsMain";
}

std::string findBusName(const std::string& className) {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (!bus || className.empty()) return {};
  const QString wanted = QString::fromStdString(className);
  const QStringList running = bus->registeredServiceNames().value();
  const QStringList activatable = bus->activatableServiceNames().value();
  // Running names come before those the bus could start. The bus's own spelling is returned,
  // because bus names are case-sensitive and the call has to use it.
  for (const QStringList* names : {&running, &activatable})
    for (const QString& name : *names)
      if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name.toStdString();
  return {};
}

const std::string& addInKey() {
  return keySetting();
}
void setAddInKey(const std::string& key) {
  keySetting() = key;
}
std::string defaultAddInKey() {
  return "KVF7A2D";
}
bool acceptsAddInKey(const std::string& key) {
  // Only the key passed in is normalised; the setting is compared as it stands, so it must be held
  // in upper case without outer blanks to match.
  return vb::UCase(vb::Trim(key)) == addInKey();
}

std::optional<Sibling> Sibling::create(const std::string& className) {
  std::string name = findBusName(className);
  if (name.empty()) return std::nullopt;
  return Sibling(std::move(name));
}

vb::Variant Sibling::call(const std::string& member, const std::vector<vb::Variant>& args) {
  QDBusMessage message = QDBusMessage::createMethodCall(QString::fromStdString(busName_), ObjectPath,
                                                        QString::fromStdString(interfaceFor(busName_)),
                                                        QString::fromStdString(member));
  QVariantList busArgs;
  for (const vb::Variant& arg : args) busArgs.append(toBus(arg));
  message.setArguments(busArgs);
  QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(message, CallTimeoutMs);
  if (!pending.isFinished()) {
    // The wait serves incoming calls and events. It also looks at the call itself now and then,
    // so that an answer whose signal was missed cannot keep it waiting, and it ends on its own a
    // little after the call's time limit.
    QEventLoop loop;
    QDBusPendingCallWatcher watcher(pending);
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QElapsedTimer waited;
    waited.start();
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      // The call is checked directly every 50 ms; the loop gives up after 30000 + 5000 ms, which
      // leaves the call's own time limit room to report first.
      if (pending.isFinished() || waited.elapsed() > CallTimeoutMs + 5000) loop.quit();
    });
    check.start(50);
    // User input is held back during the wait, so that a click cannot start another action in the
    // middle of the call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // A wait that ended without a reply gets a timeout error built here, so the one test below
  // covers both cases.
  const QDBusMessage reply =
      pending.isFinished() ? pending.reply() : message.createErrorReply(QDBusError::Timeout, "No answer.");
  if (reply.type() != QDBusMessage::ReplyMessage)
    throw Error(CallFailed, (QString::fromStdString(member) + ": " + reply.errorMessage()).toStdString());
  return reply.arguments().isEmpty() ? vb::Variant() : fromBus(reply.arguments().constFirst());
}

void Sibling::SetOverride(const std::string& strSitePath, const std::string& strKey) {
  call("SetOverride", {strSitePath, strKey});
}

std::string Sibling::CLOC() {
  return vb::CStr(call("CLOC"));
}
std::string Sibling::DLOC() {
  return vb::CStr(call("DLOC"));
}

std::string Sibling::SendMail(const std::vector<std::string>& texts, std::int16_t bodyIsFile,
                              const std::vector<std::string>& attachments) {
  if (texts.size() != 19 || attachments.size() > 5)
    throw Error(CallFailed, "SendMail: 19 texts and at most five attachments");
  std::vector<vb::Variant> args(texts.begin(), texts.end());
  args.emplace_back(bodyIsFile);
  if (!attachments.empty()) {
    std::vector<std::string> five = attachments;
    // The attachments go as a fixed group: two given are padded with empty texts to five, making
    // 19 + 1 + 5 = 25 arguments, while none given leaves 20.
    five.resize(5);
    args.insert(args.end(), five.begin(), five.end());
  }
  return vb::CStr(call("SendMail", args));
}

}  // namespace siblings
