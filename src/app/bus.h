// clsMain on the session bus: bus name Tallimar.clsMain, object /clsMain, interface
// Tallimar._clsMain with one method per member. Each call is stamped as the bus connection reads
// it (on the connection's own thread, whatever the program's one thread is doing) and carried out
// on the one thread, one at a time, in order of arrival: a call that arrives while another is
// being served (waiting for the user in a window, say, or working on slow storage) waits its turn
// and is served from the event loop after that one has returned. A call whose caller wants an
// answer starts within the turn limit of its arrival (20 s, under the 25 s that bus clients wait
// for an answer unless told otherwise), or is answered with NotStartedError, on time, and never
// carried out: a caller that gave up and asks again never has its request done twice. A call
// whose answer tells an outcome is carried out only while its caller, when it wants that answer,
// is still on the bus. A call that wants no answer (its no-reply flag, as it arrived) and Drop keep
// their place however long they wait and whoever has left, and are carried out in their turn.
#pragma once

namespace app {

constexpr const char* BusName = "Tallimar.clsMain";
constexpr const char* BusObjectPath = "/clsMain";
constexpr const char* BusInterface = "Tallimar._clsMain";
// The error of a call that did not get its turn in time: nothing of it was done.
constexpr const char* NotStartedError = "Tallimar.clsMain.Error.NotStarted";
// The turn limit in milliseconds; TurnLimitVariable, when set to a positive number, gives another
// (read when the object is registered).
constexpr int DefaultTurnLimitMs = 20000;
constexpr const char* TurnLimitVariable = "TALLIMAR_TURN_LIMIT_MS";

// Registers the object and takes the bus name. False when there is no session bus or another
// process holds the name.
bool registerOnBus();
// Gives up the name and removes the object.
void unregisterFromBus();
// Ends the application's event loops when the session bus connection closes (the bus daemon
// went away), the loops of open windows too: a served object nobody can reach any more has no
// reason to stay. False when there is no connection to watch (it closed already).
bool quitWhenBusCloses();

}  // namespace app
