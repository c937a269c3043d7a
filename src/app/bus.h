// clsMain on the session bus: bus name Tallimar.clsMain, object /clsMain, interface
// Tallimar._clsMain with one method per member. Calls are served on the program's one thread
// whenever it waits for events (between window events and inside modal windows).
#pragma once

namespace app {

constexpr const char* BusName = "Tallimar.clsMain";
constexpr const char* BusObjectPath = "/clsMain";
constexpr const char* BusInterface = "Tallimar._clsMain";

// Registers the object and takes the bus name. False when there is no session bus or another
// process holds the name.
bool registerOnBus();
// Gives up the name and removes the object.
void unregisterFromBus();
// Ends the application's event loop when the session bus connection closes (the bus daemon
// went away): a served object nobody can reach any more has no reason to stay. False when
// there is no connection to watch.
bool quitWhenBusCloses();

}  // namespace app
