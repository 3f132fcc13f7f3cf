// A small program linked at 0x7000, where the atmega32u4's bootloader lives: it waits for a byte
// on the USART and jumps to the application at 0x0000.
#include <avr/io.h>

int main(void) {
    UBRR1 = 103;
    UCSR1B = _BV(RXEN1);
    while (!(UCSR1A & _BV(RXC1))) {
    }
    ((void (*)(void))0x0000)();
    for (;;) {
    }
}
