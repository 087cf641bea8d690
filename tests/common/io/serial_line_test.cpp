// The serial line on a pseudo-terminal: port names, raw bytes both ways, the
// read time-out and a device that goes away.
#include "common/io/serial_line.h"
#include "tools/sim_pty/pty_link.h"

#include <QByteArray>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

TEST(SerialLine, PortNamesMapThroughTheEnvironment)
{
    qputenv("KASA_COM2", "/dev/pts/77");
    qputenv("KASA_COM3", QByteArray());
    qunsetenv("KASA_COM4");
    const struct { const char* name; const char* device; } cases[] = {
        {"COM2", "/dev/pts/77"}, {"com2", "/dev/pts/77"}, {"COM3", ""}, {"COM4", "/dev/ttyS3"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"COM8", "COM8"}};
    for (const auto& c : cases)
        EXPECT_EQ(io::serial_device(QString::fromLatin1(c.name)), QString::fromLatin1(c.device)) << c.name;
    io::SerialLine line;
    EXPECT_FALSE(line.open(QStringLiteral("COM3"), QStringLiteral("9600,n,8,1")));
    EXPECT_FALSE(line.open(QStringLiteral("/nonexistent/tty"), QStringLiteral("9600,n,8,1")));
}

TEST(SerialLine, RawBytesBothWaysAndTimeOuts)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Opened through a link of its own, as the simulators offer their devices: the
    // port's lock file is then named after the link, not a pts number.
    const QString device = sim::link_device(QString::fromLocal8Bit(ptsname(master)), "line");
    io::SerialLine line;
    EXPECT_FALSE(line.open(device, QStringLiteral("9600,x,8,1")));
    ASSERT_TRUE(line.open(device, QStringLiteral("9600,n,8,1")));
    {
        // 9600 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF both ways.
        const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        termios t{};
        ASSERT_EQ(tcgetattr(slave, &t), 0);
        ::close(slave);
        EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
        EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), tcflag_t(0));
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    }

    // CR, LF, ESC and bytes above 127 travel unchanged.
    const QByteArray bytes("\x1bP\r\n\t\xff\xa5\x02\x03", 9);
    ASSERT_TRUE(line.write(bytes));
    QByteArray got;
    while (got.size() < bytes.size()) {
        pollfd p{master, POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 2000), 0);
        char buf[64];
        const ssize_t n = ::read(master, buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, n);
    }
    EXPECT_EQ(got, bytes);

    ASSERT_EQ(::write(master, bytes.constData(), size_t(bytes.size())), bytes.size());
    QByteArray back;
    quint8 b = 0;
    while (back.size() < bytes.size() && line.read_byte(b, 2000))
        back += char(b);
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(line.read_byte(b, 20));  // nothing more: the time-out ends the read

    ::close(master);
    bool failed = false;
    for (int n = 0; n < 200 && !failed; ++n)
        failed = !line.write("x");
    EXPECT_TRUE(failed);
    line.close();
    sim::unlink_device(device);
}
