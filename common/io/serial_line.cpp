/*
 * Opens a serial port from a port name and a mode string, then moves bytes under time limits.
 * open() checks the mode, finds the device and configures a local port object, which becomes port_
 * only once every setting was accepted. write() and read_byte() block the calling thread in Qt's
 * wait functions and need no event loop. Both return false at once while no port is open.
 */
#include "common/io/serial_line.h"

#include <QElapsedTimer>
#include <QSerialPort>

namespace io {

QString serial_device(const QString& port_name)
{
    // "COM1" .. "COM7" in any letter case (read without a regular expression, whose
    // compiling would be most of a start-up's port search).
    const QString name = port_name.trimmed();
    // A name of another length leaves a null character, which is below '1', so "COM" and "COM10"
    // both come back unchanged.
    const QChar digit = name.size() == 4 ? name.at(3) : QChar();
    if (!name.startsWith(QLatin1String("com"), Qt::CaseInsensitive) || digit < QLatin1Char('1')
        || digit > QLatin1Char('7'))
        return port_name;
    // "COM3" gives 3: the variable asked is KASA_COM3, and without it the device is /dev/ttyS2.
    const int n = digit.digitValue();
    const QByteArray var = "KASA_COM" + QByteArray::number(n);
    if (qEnvironmentVariableIsSet(var.constData()))
        return qEnvironmentVariable(var.constData());
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

SerialLine::SerialLine() = default;

SerialLine::~SerialLine()
{
    close();
}

namespace {

struct LineMode {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data = QSerialPort::Data8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
    // Becomes true only at the end of parse_mode; an early return leaves it false, whatever the
    // other fields hold by then.
    bool ok = false;
};

LineMode parse_mode(const QString& mode)
{
    LineMode m;
    const QStringList parts = mode.split(QLatin1Char(','));
    if (parts.size() != 4)
        return m;
    bool baud_ok = false;
    m.baud = parts[0].trimmed().toInt(&baud_ok);
    const QString parity = parts[1].trimmed().toLower();
    if (parity == QLatin1String("n"))
        m.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("e"))
        m.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("o"))
        m.parity = QSerialPort::OddParity;
    else
        return m;
    const int bits = parts[2].trimmed().toInt();
    if (bits < 5 || bits > 8)
        return m;
    // The enumerators have the bit counts 5 to 8 as their values, so the range check above makes
    // this cast valid.
    m.data = QSerialPort::DataBits(bits);
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        m.stop = QSerialPort::OneStop;
    else if (stop == QLatin1String("2"))
        m.stop = QSerialPort::TwoStop;
    else
        return m;
    m.ok = baud_ok && m.baud > 0;
    return m;
}

}  // namespace

bool SerialLine::open(const QString& port_name, const QString& mode)
{
    // The old line is closed first, so a failed open leaves no port open, even when only the mode
    // string was wrong.
    close();
    const LineMode m = parse_mode(mode);
    device_ = serial_device(port_name);
    if (!m.ok || device_.isEmpty())
        return false;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device_);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    if (!port->setBaudRate(m.baud) || !port->setParity(m.parity) || !port->setDataBits(m.data)
        || !port->setStopBits(m.stop) || !port->setFlowControl(QSerialPort::SoftwareControl)) {
        port->close();
        return false;
    }
    // Drops what the buffers took in before the settings were applied.
    port->clear();
    port_ = std::move(port);
    return true;
}

void SerialLine::close()
{
    if (port_) {
        port_->close();
        port_.reset();
    }
}

bool SerialLine::is_open() const
{
    return port_ && port_->isOpen();
}

bool SerialLine::write(const QByteArray& bytes, int constant_ms, int per_byte_ms)
{
    if (!is_open())
        return false;
    if (bytes.isEmpty())
        return true;
    // A read that timed out leaves its error behind; it says nothing of this write.
    port_->clearError();
    if (port_->write(bytes) != bytes.size())
        return false;
    // With the default times, 10 bytes get 10 + 10 * 10 = 110 ms.
    const int limit = constant_ms + per_byte_ms * int(bytes.size());
    QElapsedTimer t;
    t.start();
    while (port_->bytesToWrite() > 0) {
        // The limit covers the whole write: a wait that ends after part of the bytes leaves the
        // next one only the remaining time.
        const int left = limit - int(t.elapsed());
        if (left <= 0 || !port_->waitForBytesWritten(left))
            break;
    }
    return port_->bytesToWrite() == 0 && port_->error() == QSerialPort::NoError;
}

bool SerialLine::read_byte(quint8& byte, int timeout_ms)
{
    if (!is_open())
        return false;
    port_->clearError();
    if (port_->bytesAvailable() == 0) {
        QElapsedTimer t;
        t.start();
        while (port_->bytesAvailable() == 0) {
            // A timeout_ms of 0 never waits, so only a byte already buffered is taken.
            const int left = timeout_ms - int(t.elapsed());
            if (left <= 0 || !port_->waitForReadyRead(left))
                break;
        }
    }
    char c = 0;
    if (port_->bytesAvailable() == 0 || port_->read(&c, 1) != 1)
        return false;
    // Written only on success; after a false return the caller's byte is unchanged.
    byte = quint8(c);
    return true;
}

void SerialLine::discard_input()
{
    if (!is_open())
        return;
    port_->readAll();
    port_->clear(QSerialPort::Input);
}

}  // namespace io
