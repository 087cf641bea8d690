// The sales charts as the rest of the till starts them.
#pragma once

namespace reports {

class Charts {
public:
    virtual ~Charts() = default;
    // "Analiza sprzedaży": the analyses window with today's chart of the analysis
    // chosen last (the sales speed at first).
    virtual void show_todays_chart() = 0;
    // The settlement send: the growth chart drawn into Rozwoj.bmp without
    // showing a window.
    virtual void draw_growth_chart_picture() = 0;
};

class NoCharts final : public Charts {
public:
    void show_todays_chart() override {}
    void draw_growth_chart_picture() override {}
};

}  // namespace reports
