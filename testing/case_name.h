#pragma once

// Names each case of a table-driven suite after its row's `name`, so that CTest lists the case by
// what it tries rather than by its number.
inline constexpr auto CaseName = [](const auto& tested) { return tested.param.name; };
