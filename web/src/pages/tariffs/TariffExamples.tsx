import { Card, Col, Descriptions, Row } from 'antd';

const EXAMPLES: [label: string, value: string][][] = [
  [
    ['Пример', 'Базовый тариф'],
    ['Цена', '10 ₸/мин'],
    ['1 час', '600 ₸'],
  ],
  [
    ['Пример', 'Ночной тариф'],
    ['Время', '23:00-07:00'],
    ['Цена', '5 ₸/мин'],
  ],
  [
    ['Пример', 'VIP тариф'],
    ['Цена', '15 ₸/мин'],
    ['1 час', '900 ₸'],
  ],
  [
    ['Пример', 'Пакет "Ночь"'],
    ['Время', '8 часов'],
    ['Цена', '1,500 ₸'],
  ],
];

/** Fixed examples of what tariffs and slots can express; not club data. */
export function TariffExamples() {
  return (
    <Row gutter={[16, 16]} style={{ marginBottom: 24 }}>
      {EXAMPLES.map((lines) => (
        <Col key={lines[0][1]} xs={24} sm={12} lg={6}>
          <Card size="small">
            <Descriptions
              column={1}
              size="small"
              items={lines.map(([label, value]) => ({ key: label, label, children: value }))}
            />
          </Card>
        </Col>
      ))}
    </Row>
  );
}
