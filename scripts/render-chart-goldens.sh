#!/bin/sh
# Renders the sales charts' golden files anew (kasa.pkp raw and smoothed,
# Rozwoj.bmp, PKP.jpg in tests/kasa/reports/chart/golden) from their fixture.
# Run it only on purpose, after a change that is meant to change the charts, and
# look at the pictures before committing them.
set -e
cd "$(dirname "$0")/.."
cmake --build build -j4 --target test_kasa_chart test_kasa_chart_window
export KASA_RENDER_GOLDENS=1 KASA_TEST_DATA="$PWD/tests/kasa" QT_QPA_PLATFORM=offscreen
build/tests/kasa/test_kasa_chart --gtest_filter='ChartWriters.GoldenScripts*'
build/tests/kasa/test_kasa_chart --gtest_filter='ChartInterpreter.GoldenCallLists*'
build/tests/kasa/test_kasa_chart_window --gtest_filter='ChartWindow.InvisibleBuild*:ChartWindow.TodaysChart*'
echo "Goldens written to tests/kasa/reports/chart/golden"
