// Precompiled header shared by every library and test of the suite.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#endif
