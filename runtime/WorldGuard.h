#pragma once
// Runs a component hook so that an exception it lets out becomes one error line
// instead of crossing the frame loop.

#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace centurion::rt {

template <class Fn>
void Guarded(Engine& engine, const Component& component, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine.Log(LogLevel::Error, component.className() + "." + hook + " failed: " + e.what());
  } catch (...) {
    engine.Log(LogLevel::Error, component.className() + "." + hook + " failed");
  }
}

}  // namespace centurion::rt
