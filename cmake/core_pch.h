// Precompiled header of the core libraries: Qt Core only.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#endif
