/*
 * Supplies one function that returns the constant 1.
 */
namespace vb {
int layerVersion() { return 1; }
}
