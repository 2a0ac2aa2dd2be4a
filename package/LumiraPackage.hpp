#pragma once
// The package unit: installing it puts every control of the package on the "LumiraVCL" palette
// page (and so in the class registry), each through its own unit's Register routine.
namespace lu {

// Calls each control unit's Register once; later calls do nothing.
void InstallLumiraPackage();

}  // namespace lu
